#pragma once
// The live instances of a scenery class in creation order, for what reports the scenery frame
// by frame (the presentation trace): the scripts create and hold these objects, so nothing else
// knows where they are.
#include <algorithm>
#include <vector>

namespace Client {

template <class T>
class LiveInstances {
public:
    static std::vector<T*> Live() {
        std::vector<T*> out;
        for (LiveInstances* i : List()) out.push_back(static_cast<T*>(i));
        return out;
    }

protected:
    LiveInstances() { List().push_back(this); }
    LiveInstances(const LiveInstances&) : LiveInstances() {}
    LiveInstances& operator=(const LiveInstances&) { return *this; }
    ~LiveInstances() { std::erase(List(), this); }

private:
    static std::vector<LiveInstances*>& List() {
        static std::vector<LiveInstances*> list;
        return list;
    }
};

}  // namespace Client
