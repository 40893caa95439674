#include "skills/lua/SkillsLua.h"

#include "engine/lua/EngineLua.h"
#include "skills/BattleStatistics.h"
#include "skills/CampType.h"
#include "skills/DamageInfo.h"
#include "staticdata/DataClasses.h"

namespace Client {

void RegisterSkillsSingletonsLua(Platform::Lua::Registrar& r) {
    VantorEngine::RegisterSingleton<BattleStatistics>(r, "Client.BattleStatistics");
}

void RegisterSkillsLua(Platform::Lua::Registrar& r) {
    using BS = BattleStatistics;
    r.Class<BS, VantorEngine::Singleton<BS>>("BattleStatistics")
        .Method("Init", &BS::Init)
        .Method("Reset", &BS::Reset)
        .Method("AddHostPlayerDamagePerfectRecord", &BS::AddHostPlayerDamagePerfectRecord)
        .Property("PerfectHitDamageCount", &BS::PerfectHitDamageCount, &BS::SetPerfectHitDamageCount)
        .Property("TotalDamageCount", &BS::TotalDamageCount, &BS::SetTotalDamageCount)
        .End();

    r.BeginModule("Skill");
    using Cache = Skill::CharacterAttributeCache;
    r.Class<Cache>("CharacterAttributeCache")
        .Constructor<>()
        .Method("GetVariableValue", &Cache::GetVariableValue)
        .Method("GetBuffIDs", [](Cache& c) { return c.GetBuffIDs(); })
        .End();

    using DI = Skill::DamageInfo;
    r.Class<DI>("DamageInfo")
        .Constructor<>()
        .Field("casterId", &DI::casterId)
        .Field("receiverId", &DI::receiverId)
        .Field("damage", &DI::damage)
        .Field("perfectHit", &DI::perfectHit)
        .Field("attributeCache", &DI::attributeCache)
        .Field("casterType", &DI::casterType)
        .Field("template", &DI::template_)
        .StaticProperty("Empty", &DI::Empty)
        .Property("notTrigger", &DI::notTrigger)
        .Method("Clone", &DI::Clone)
        .End();

    RegisterSchemaEnum<Skill::AttributeType>(r);
    RegisterSchemaEnum<Skill::CharacterType>(r);
    r.Enum<Skill::CampType>("CampType")
        .Value("Self", Skill::CampType::Self)
        .Value("Npc", Skill::CampType::Npc)
        .Value("Monster", Skill::CampType::Monster)
        .Value("Camp1", Skill::CampType::Camp1)
        .Value("Camp2", Skill::CampType::Camp2)
        .Value("Camp3", Skill::CampType::Camp3)
        .End();
    r.EndModule();
}

}  // namespace Client
