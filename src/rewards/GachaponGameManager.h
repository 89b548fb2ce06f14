#pragma once

namespace Nilo {

// The prize games' manager. Opening the capsule machine of an opened lucky box is all that is
// asked of it so far; the machine itself is not in the game yet.
class GachaponGameManager {
public:
    static void OpenMachine();
};

}  // namespace Nilo
