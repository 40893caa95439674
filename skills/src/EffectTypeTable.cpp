/*
 * Maps each effect type to its name, its class name and the factories for its runtime object and
 * its template data. Row builds an entry from a pair of classes, and None builds one for a type
 * without a class. Lookup goes by position: FindEffectTypeRow uses the type's number as an index,
 * so a row's place in the table must equal its enum value. The table is constant and lives as long
 * as the program, so pointers and spans into it stay valid.
 */
#include "skills/EffectTypeTable.h"

#include <array>
#include <type_traits>

#include "engine/RecyclableManager.h"
#include "skills/ActorEffects.h"
#include "skills/DamageEffect.h"
#include "skills/PresentationEffects.h"
#include "skills/SkillEventEffect.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

namespace {

using T = EffectType;
namespace SD = StaticData;

// E is the effect class and D its template data class. Effects come from RecyclableManager, to
// which EffectProcessor returns them, while each template object is newly made. The casts compile
// only if E derives from Effect and D from EffectTemplate or is that class itself, as for
// InvertColor.
template <class E, class D>
constexpr EffectTypeRow Row(T value, const char* name, const char* className) {
    // The last field follows from the inheritance of E, so a class that starts or stops deriving
    // from CollectableEffect needs no edit here.
    return {value, name, className,
            [] { return std::static_pointer_cast<Effect>(VantorEngine::RecyclableManager::Instance().Reuse<E>()); },
            [] { return std::static_pointer_cast<SD::EffectTemplate>(std::make_shared<D>()); },
            std::is_base_of_v<CollectableEffect, E>};
}

// Both factories are null, so test them before calling through a row that may be one of these.
constexpr EffectTypeRow None(T value, const char* name) { return {value, name, nullptr, nullptr, nullptr, false}; }

// The size counts the None and Count rows too. A new type needs a row at the place of its enum
// value and a larger size; too many rows fail to compile, but rows in the wrong order compile and
// make lookups return the wrong class.
const std::array<EffectTypeRow, 35> kRows = {
    None(T::None, "None"),
    Row<DamageEffect, SD::DamageEffectTemplate>(T::Damage, "Damage", "DamageEffect"),
    Row<AddBuffEffect, SD::AddBuffEffectTemplate>(T::AddBuff, "AddBuff", "AddBuffEffect"),
    Row<ChangeStatusEffect, SD::ChangeStatusEffectTemplate>(T::ChangeStatus, "ChangeStatus", "ChangeStatusEffect"),
    None(T::Trigger, "Trigger"),
    Row<ChangeHpEffect, SD::ChangeHpEffectTemplate>(T::ChangeHp, "ChangeHp", "ChangeHpEffect"),
    Row<ChangeMpEffect, SD::ChangeMpEffectTemplate>(T::ChangeMp, "ChangeMp", "ChangeMpEffect"),
    Row<SubCasterEffect, SD::SubCasterEffectTemplate>(T::SubCaster, "SubCaster", "SubCasterEffect"),
    Row<BeatBackEffect, SD::BeatBackEffectTemplate>(T::BeatBack, "BeatBack", "BeatBackEffect"),
    Row<DampEffect, SD::DampEffectTemplate>(T::Damp, "Damp", "DampEffect"),
    Row<CutFrameEffect, SD::CutFrameEffectTemplate>(T::CutFrame, "CutFrame", "CutFrameEffect"),
    Row<AutoMoveEffect, SD::AutoMoveEffectTemplate>(T::AutoMove, "AutoMove", "AutoMoveEffect"),
    Row<UIDampEffect, SD::UIDampEffectTemplate>(T::UIDamp, "UIDamp", "UIDampEffect"),
    Row<SkillScreenEffect, SD::SkillScreenEffectTemplate>(T::ScreenEffect, "ScreenEffect", "SkillScreenEffect"),
    Row<BreakSubCasterEffect, SD::BreakSubCasterEffectTemplate>(T::BreakSubCaster, "BreakSubCaster",
                                                                 "BreakSubCasterEffect"),
    Row<CancelCollisionEffect, SD::CancelCollisionEffectTemplate>(T::CancelCollision, "CancelCollision",
                                                                   "CancelCollisionEffect"),
    Row<TimeScaleEffect, SD::TimeScaleEffectTemplate>(T::TimeScale, "TimeScale", "TimeScaleEffect"),
    Row<SpecialTimeScaleEffect, SD::SpecialTimeScaleEffectTemplate>(T::SpecialTimeScale, "SpecialTimeScale",
                                                                     "SpecialTimeScaleEffect"),
    Row<CameraZoomEffect, SD::CameraZoomEffectTemplate>(T::CameraZoom, "CameraZoom", "CameraZoomEffect"),
    Row<BlinkEffect, SD::BlinkEffectTemplate>(T::Blink, "Blink", "BlinkEffect"),
    Row<PlayUniqueGFXEffect, SD::PlayUniqueGFXEffectTemplate>(T::PlayUniqueGFX, "PlayUniqueGFX", "PlayUniqueGFXEffect"),
    Row<PlaySFXEffect, SD::PlaySFXEffectTemplate>(T::PlaySFX, "PlaySFX", "PlaySFXEffect"),
    Row<PlayGFXEffect, SD::PlayGFXEffectTemplate>(T::PlayGFX, "PlayGFX", "PlayGFXEffect"),
    Row<RadialBlurEffect, SD::RadialBlurEffectTemplate>(T::RadialBlur, "RadialBlur", "RadialBlurEffect"),
    Row<InvertColorEffect, SD::EffectTemplate>(T::InvertColor, "InvertColor", "InvertColorEffect"),
    Row<StunEffect, SD::StunEffectTemplate>(T::Stun, "Stun", "StunEffect"),
    Row<ImmuneNextDamageEffect, SD::ImmuneNextDamageEffectTemplate>(T::ImmuneNextDamage, "ImmuneNextDamage",
                                                                     "ImmuneNextDamageEffect"),
    Row<OverlayColorEffect, SD::OverlayColorEffectTemplate>(T::OverlayColor, "OverlayColor", "OverlayColorEffect"),
    Row<RecoveryCoolingEffect, SD::RecoveryCoolingEffectTemplate>(T::RecoveryCooling, "RecoveryCooling",
                                                                   "RecoveryCoolingEffect"),
    Row<SkillEventEffect, SD::SkillEventEffectTemplate>(T::SkillEvent, "SkillEvent", "SkillEventEffect"),
    Row<RemoveBuffEffect, SD::RemoveBuffEffectTemplate>(T::RemoveBuff, "RemoveBuff", "RemoveBuffEffect"),
    Row<TurnaroundEffect, SD::TurnaroundEffectTemplate>(T::Turnaround, "Turnaround", "TurnaroundEffect"),
    Row<SummonEffect, SD::SummonEffectTemplate>(T::Summon, "Summon", "SummonEffect"),
    Row<ChangeTimeScaleEffect, SD::ChangeTimeScaleEffectTemplate>(T::ChangeTimeScale, "ChangeTimeScale",
                                                                   "ChangeTimeScaleEffect"),
    None(T::Count, "Count"),
};

}  // namespace

std::span<const EffectTypeRow> EffectTypeRows() { return kRows; }

// The range check comes before the cast, as a negative value would turn into a huge index. With 35
// rows, 0 to 34 give a row, the last being Count without factories, while -1 and 35 give null.
const EffectTypeRow* FindEffectTypeRow(int value) {
    if (value < 0 || value >= static_cast<int>(kRows.size())) return nullptr;
    return &kRows[static_cast<size_t>(value)];
}

}  // namespace Client::Skill
