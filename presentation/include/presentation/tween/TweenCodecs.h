#pragma once
// The template codecs of the tweens, switches and the virtualised list; the entry object
// registers them at start-up with the other interface codecs.
namespace Tween {

void RegisterTweenCodecs();

}  // namespace Tween
