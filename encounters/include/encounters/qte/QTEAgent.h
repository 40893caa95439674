#pragma once
// The presenter of one face-off: it talks to the scripts' duel UI ("UI.QTE.QTEManager") and
// watches its opponent. Made for each face-off and never pooled. The opponent is held by its
// character's actor id and looked up at each use, so a destroyed one reads as gone.
#include <cstdint>
#include <memory>
#include <string>

namespace StaticData {
struct QTEFaceOffTemplate;
}

namespace Client {

namespace Character {
class Character;
}

class QTEAgent {
public:
    template <class T>
    static std::shared_ptr<T> Create(int id) {
        auto agent = std::make_shared<T>();
        agent->Init(id);
        return agent;
    }

    virtual ~QTEAgent() = default;
    virtual void Init(int id);
    virtual void Release();
    virtual void OnBind() {}
    virtual void OnUnBind() {}
    // The duel is over: the scripts reset their UI.
    virtual void Stop(bool bWin);
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual bool CanFinish() { return true; }
    virtual void OnResult(bool bWin) = 0;

    // By the opponent's character id.
    void Bind(std::int64_t targetId);
    void UnBind();
    void Show();
    void Hide();
    void ShowRawUI();

    // The opponent's live character, or null when there is none.
    std::shared_ptr<Character::Character> TargetCharacter() const;

    int id = 0;
    std::string showFunctionName;
    std::string hideFunctionName;
    // The opponent's character id, 0 when unbound.
    std::int64_t target = 0;

protected:
    // Calls the scripts' duel UI function of that name when it exists. A failing script is
    // logged and the face-off goes on.
    static void CallScript(const std::string& function);
    static void CallScript(const std::string& function, float value);
    // Whether the scripts define the function.
    static bool HasScript(const std::string& function);
};

class QTEFaceOffAgent : public QTEAgent {
public:
    ~QTEFaceOffAgent() override;
    void Init(int id) override;
    void Release() override;
    // Follows the opponent's hit points.
    void OnBind() override;
    void OnUnBind() override;
    void OnHide() override;
    bool CanFinish() override;
    // A lost duel lets the opponent escape.
    void OnResult(bool bWin) override;

    // Reports damage (a negative change) to the scripts.
    void OnHpChanged(float changeNum);

    std::shared_ptr<StaticData::QTEFaceOffTemplate> faceOffData;

private:
    // The character whose hit points are followed, 0 when none.
    std::int64_t _watched = 0;
};

}  // namespace Client
