/*
 * Letterboxes a camera with bars above and below when the screen is narrower than the design
 * ratio. The screen is measured once and the rates are reused until ResetForTests.
 */
#include "presentation/camera/CameraSetting.h"

#include "platform/Screen.h"

namespace Client {

namespace {

struct Rates {
    bool taken = false;
    float width = 0;
    float height = 0;
};

Rates& TakenRates() {
    static Rates rates;
    if (!rates.taken) {
        const float w = static_cast<float>(Platform::Screen::width());
        const float h = static_cast<float>(Platform::Screen::height());
        const float dw = static_cast<float>(CameraSetting::DevelopWidth);
        const float dh = static_cast<float>(CameraSetting::DevelopHeight);
        // Each rate is the design size over the size the screen would have at the other side's
        // scale. A 16 by 9 design on a 4 by 3 screen gives width 16 / 12 = 1.33 and height 9 / 12
        // = 0.75.
        rates.width = dw / (dh / h * w);
        rates.height = dh / (dw / w * h);
        rates.taken = true;
    }
    return rates;
}

}  // namespace

float CameraSetting::cameraRectWidthRate() { return TakenRates().width; }
float CameraSetting::cameraRectHeightRate() { return TakenRates().height; }

void CameraSetting::AdjustCameraRect(Platform::Camera* camera) {
    if (!camera) return;
    const float ratio = static_cast<float>(Platform::Screen::width()) / static_cast<float>(Platform::Screen::height());
    if (!(DevelopRatio() > ratio)) return;
    const float rate = cameraRectHeightRate();
    // Centres the strip: a rate of 0.75 starts at 0.125.
    camera->rect = Platform::Rect(0, (1.0f - rate) / 2.0f, 1.0f, rate);
}

void CameraSetting::ResetForTests() { TakenRates().taken = false; }

}  // namespace Client
