/*
 * Exposes the launcher's notice handling to Lua through a Registrar. One function binds the two
 * file-tool singletons and the notice file types; the other binds the downloader and the parsing
 * classes whose constructors accept those notice files. A script can thus take a notice file from
 * a tool and pass it to the matching 2Lua class in the NetWork module.
 */
#include "assets/lua/LauncherLua.h"

#include "assets/launcher/CdnFileDownloader.h"
#include "assets/launcher/LauncherFiles.h"
#include "engine/lua/EngineLua.h"

namespace Client {

void RegisterLauncherEngineLua(Platform::Lua::Registrar& r) {
    using NT = VantorEngine::NoticeFileTools;
    using UT = VantorEngine::UpdateNoticeFileTools;
    // Runs ahead of the Class calls, which name Singleton<NT> and Singleton<UT> next to the tool
    // types themselves.
    VantorEngine::RegisterSingleton<NT>(r, "VantorEngine.NoticeFileTools");
    VantorEngine::RegisterSingleton<UT>(r, "VantorEngine.UpdateNoticeFileTools");
    // Instance yields the address of the object behind NT::Instance(), so scripts work on that one
    // object and not on a copy.
    r.Class<NT, VantorEngine::Singleton<NT>>("NoticeFileTools")
        .StaticProperty("Instance", [] { return &NT::Instance(); })
        .Method("CreateNoticeFile", &NT::CreateNoticeFile)
        .Property("NoticeFileUrl", &NT::NoticeFileUrl)
        .Property("NoticeFile", &NT::GetNoticeFile)
        .Property("NoticeFile2Lua", &NT::GetNoticeFile2Lua)
        .End();
    r.Class<UT, VantorEngine::Singleton<UT>>("UpdateNoticeFileTools")
        .StaticProperty("Instance", [] { return &UT::Instance(); })
        .Method("CreateUpdateNoticeFile", &UT::CreateUpdateNoticeFile)
        .Property("UpdateNoticeFileUrl", &UT::UpdateNoticeFileUrl)
        .Property("UpdateNoticeFile", &UT::GetUpdateNoticeFile)
        .Property("UpdateNoticeFile2Lua", &UT::GetUpdateNoticeFile2Lua)
        .Field("Read", &UT::Read)
        .End();
    // The notice files themselves travel to the scripts only to be handed back to Parse.
    r.Class<VantorEngine::NoticeFile>("NoticeFile").End();
    r.Class<VantorEngine::UpdateNoticeFile>("UpdateNoticeFile").End();
}

void RegisterLauncherLua(Platform::Lua::Registrar& r) {
    r.Class<CdnFileDownloader>("CdnFileDownloader")
        .StaticMethod("DownloadNoticeFile", &CdnFileDownloader::DownloadNoticeFile)
        .End();
    // Classes registered between BeginModule and EndModule belong to NetWork, while
    // CdnFileDownloader comes earlier and stays outside. Keep the two calls paired when adding
    // classes.
    r.BeginModule("NetWork");
    using N = NetWork::NoticeFile2Lua;
    r.Class<N>("NoticeFile2Lua")
        .Constructor<std::shared_ptr<VantorEngine::NoticeFile>>()
        .Method("Parse", &N::Parse)
        .Property("ShowNotice", &N::ShowNotice)
        .Property("BtnText", &N::BtnText)
        .Property("KillApp", &N::KillApp)
        .Property("NoticeTail", &N::NoticeTail)
        .Property("NoticeText", &N::NoticeText)
        .Property("NoticeTitle", &N::NoticeTitle)
        .Property("OpenServerDate", &N::OpenServerDate)
        .Property("OpenServerTime", &N::OpenServerTime)
        .End();
    using U = NetWork::UpdateNoticeFile2Lua;
    r.Class<U>("UpdateNoticeFile2Lua")
        .Constructor<std::shared_ptr<VantorEngine::UpdateNoticeFile>>()
        .Method("Parse", &U::Parse)
        .Property("ShowNotice", &U::ShowNotice)
        .Property("NoticeTitle", &U::NoticeTitle)
        .Property("NoticeText", &U::NoticeText)
        .Property("NoticeTail", &U::NoticeTail)
        .End();
    r.EndModule();
}

}  // namespace Client
