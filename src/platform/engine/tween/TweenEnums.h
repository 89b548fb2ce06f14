#pragma once

namespace engine {

// How a tween with several loops starts each next loop: from the start again, back the way it
// came, or onward from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation about z reaches its end angle: the short way round, the full way (720 turns
// twice), or by adding the given angle to the current one.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };

// Straight segments between waypoints, or a smooth Catmull-Rom curve through them.
enum class PathType { Linear, CatmullRom };

}  // namespace engine
