#pragma once
// Recognisers of drawn touch gestures. Until recognition lands, gestures are registered and
// kept but never recognised.
#include <functional>
#include <vector>

namespace Client {

class SignGestureManager {
public:
    using Callback = std::function<void(bool clockwise)>;
    struct Registration {
        int hitCount;
        int turnAngle;
        Callback callback;
    };

    static void Add(int hitCount, int turnAngle, Callback callback) {
        Registrations().push_back({hitCount, turnAngle, std::move(callback)});
    }
    static void Tick() {}
    static std::vector<Registration>& Registrations() {
        static auto* list = new std::vector<Registration>();
        return *list;
    }
};

}  // namespace Client
