/*
 * Sets x and y scale straight from the view's width and height, replacing the old scale.
 */
#include "ui/FullScreenSpriteStretch.h"

#include "platform/engine/GameObject.h"
#include "ui/ScreenSize.h"

void FullScreenSpriteStretch::Stretch() {
    transform().localScale = {ScreenSize::GetScreenToWorldWidth(), ScreenSize::GetScreenToWorldHeight(), 1};
}
