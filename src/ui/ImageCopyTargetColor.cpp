#include "ui/ImageCopyTargetColor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"

void ImageCopyTargetColor::Awake() {
    if (!_Image) _Image = GetComponent<engine::Image>();
}

void ImageCopyTargetColor::OnEnable() {
    if (!_Image) return;
    if (_Target) _Image->SetColor(_Target->color());
    _Image->SetEnabled(true);
}

void ImageCopyTargetColor::Update() {
    if (_Target && _Image) _Image->SetColor(_Target->color());
}

void ImageCopyTargetColor::OnDisable() {
    if (_Image) _Image->SetEnabled(false);
}
