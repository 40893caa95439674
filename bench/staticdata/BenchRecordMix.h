// The record mix both static-data benchmarks read: half text templates, half monsters that
// each nest a character record with an array.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "staticdata/DataClasses.h"

namespace StaticDataBench {

inline std::shared_ptr<StaticData::IStaticData> MixRecord(int i) {
    using namespace StaticData;
    if (i % 2 == 0) {
        auto t = std::make_shared<I18nTemplate>();
        t->ID = i;
        t->text_zh_cn = "文本 " + std::to_string(i);
        t->text_en_us = "text " + std::to_string(i);
        return t;
    }
    auto m = std::make_shared<MonsterTemplate>();
    m->ID = i;
    m->ai = "ai";
    m->aiType = "melee";
    auto body = std::make_shared<CharacterDataTemplate>();
    body->ID = i;
    body->name = "body";
    body->resourcePath = "monsters/body";
    body->normalSkillIds.emplace(std::vector<int32_t>{1, 2, 3});
    m->dataTemplate = body;
    return m;
}

}  // namespace StaticDataBench
