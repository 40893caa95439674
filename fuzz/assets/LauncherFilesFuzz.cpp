// Bytes as each of the launcher's files from the content server (and the built-in server list).
// Beyond not crashing: a file that is read writes out text that reads back to the same file; a
// refused file is a format error and leaves the tools' kept file as it was.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "assets/launcher/LauncherFiles.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"

using namespace VantorEngine;

namespace {

// Read, written, read again and written again: the two writings agree.
template <class File>
void RoundTrip(const std::string& text, const char* name) {
    std::string first;
    try {
        first = File(text).ToJson();
    } catch (const Platform::FormatException&) {
        return;
    }
    std::string second;
    try {
        second = File(first).ToJson();
    } catch (const Platform::FormatException& e) {
        Fuzz::Broken(name, std::string("its own writing is refused: ") + e.what() + " in " + first);
    }
    Fuzz::Check(second == first, name, "the writing changes when read back: " + first + " then " + second);
}

template <class Tools>
std::string Kept(Tools& tools);

template <>
std::string Kept(ConfigFileTools& tools) { return tools.GetConfigFile().ToJson(); }

template <>
std::string Kept(NoticeFileTools& tools) {
    auto copy = tools.GetNoticeFile2Lua();
    return tools.GetNoticeFile()->ToJson() + copy->NoticeText() + copy->BtnText();
}

template <>
std::string Kept(UpdateNoticeFileTools& tools) {
    auto copy = tools.GetUpdateNoticeFile2Lua();
    return tools.GetUpdateNoticeFile()->ToJson() + copy->NoticeTitle();
}

template <>
std::string Kept(ResourceVersionFileTools& tools) { return tools.GetLocal() ? tools.GetLocal()->ToJson() : "none"; }

// The tools keep a good file; the bytes either replace it or leave it untouched.
template <class Tools, class Create>
void KeptUnlessRead(Tools& tools, const std::string& good, const std::string& text, Create create, const char* name) {
    create(tools, good);
    const std::string before = Kept(tools);
    try {
        create(tools, text);
    } catch (const Platform::FormatException&) {
        Fuzz::Check(Kept(tools) == before, name, "a refused file changed the kept one");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip<CdnServersFile>(text, "cdn_server");
    RoundTrip<ConfigFile>(text, "config.json");
    RoundTrip<NoticeFile>(text, "servernotice.json");
    RoundTrip<UpdateNoticeFile>(text, "updatenotice.json");
    RoundTrip<ResourceVersionFile>(text, "version.json");
    RoundTrip<ServerListFile>(text, "serverlist.json");

    KeptUnlessRead(ConfigFileTools::Instance(), R"({"gm":true,"serverVersion":"1.0.0"})", text,
                   [](ConfigFileTools& t, const std::string& s) { t.CreateConfigFile(s); }, "config.json");
    KeptUnlessRead(NoticeFileTools::Instance(), R"({"showNotice":true,"zh_cn":{"noticeText":"kept","btnText":"ok"}})",
                   text, [](NoticeFileTools& t, const std::string& s) { t.CreateNoticeFile("zh_cn", s); },
                   "servernotice.json");
    KeptUnlessRead(UpdateNoticeFileTools::Instance(), R"({"showNotice":true,"en_us":{"noticeTitle":"kept"}})", text,
                   [](UpdateNoticeFileTools& t, const std::string& s) { t.CreateUpdateNoticeFile("en_us", s); },
                   "updatenotice.json");
    KeptUnlessRead(ResourceVersionFileTools::Instance(), R"({"mappingDigest":"0123abcd"})", text,
                   [](ResourceVersionFileTools& t, const std::string& s) { t.Create(s); }, "version.json");
    return 0;
}
