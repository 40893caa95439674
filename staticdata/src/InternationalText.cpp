/*
 * Turns a text ID into the string for the current language by way of the I18nTemplate with that
 * ID.
 */
#include "platform/Application.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/StaticDataHooks.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataUtility.h"

namespace StaticData {

std::string InternationalText::ToString() const {
    auto text = TemplateManager::Instance().GetTemplate<I18nTemplate>(ID, true);
    if (text) {
        // Without a language hook the value is 0, which gives an empty string like any language
        // other than 1 and 2.
        switch (StaticDataHooks::CurrentLanguage ? StaticDataHooks::CurrentLanguage() : 0) {
            case 1: return text->text_zh_cn.str();
            case 2: return text->text_en_us.str();
            default: return "";
        }
    }
    // The ID goes into the message itself, since the failed load has already cleared its log
    // prefix.
    StaticDataUtility::LogDesinerError(Messages::I18nMissing + std::to_string(ID));
    const auto p = Platform::Application::platform();
    // On the phones a missing text is blank; in development it shows as its number.
    if (p == Platform::RuntimePlatform::Android || p == Platform::RuntimePlatform::IPhonePlayer) return "";
    return std::to_string(ID);
}

}  // namespace StaticData
