#pragma once
// A picture in the interface: its sprite, fill and colour, and its laid-out size (width,
// height); nothing is drawn.
#include <memory>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class Image : public Graphic {
public:
    // The laid-out width (x) and height (y), in interface units.
    Vector2 sizeDelta = Vector2(100, 100);
    std::shared_ptr<Sprite> sprite;
    // The part shown of a filled image, 0 .. 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The name of the texture the image shows (its sprite's texture); empty without one.
    std::string mainTextureName() const;

private:
    float fillAmount_ = 1.0f;
};

// An interface image that shows a whole texture.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
};

}  // namespace Platform
