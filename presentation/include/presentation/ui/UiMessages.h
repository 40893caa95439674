/*
 * Compile-time C strings for messages, atlas path pieces and the default sorting layer, with one
 * definition shared by the files that include them. Texts with {0} are patterns that take one
 * value; a text without it is complete or, when it ends in a space, colon or equals sign, leaves
 * room for a value to be joined on.
 */
#pragma once
// Texts of the interface widgets.
namespace VantorEngine::UiMessages {

inline constexpr const char* DuplicateKey = "An item with the same key has already been added. Key: {0}";
// The newline belongs to the pattern, so the value starts on its own line below the heading.
inline constexpr const char* GenLuaCode = "GenLuaCode:\n{0}";
inline constexpr const char* DifferentType = "Different type found in list ";
inline constexpr const char* NotALuaName = "GenLuaCode: key \"{0}\" cannot form a Lua name; left out";

inline constexpr const char* UIImageNull = "[UIImage.New] Param image is null.";
inline constexpr const char* UIImageEmptyPath = "[UIImage.Load]路径为空，请确保输入正确的图片路径.";
inline constexpr const char* ParseAtlasError = "Parse atlas name  {0} error!";
inline constexpr const char* UIRawImageNull = "[UIRawImage.New] Param rawImage is null.";
inline constexpr const char* UIRawImageEmptyPath = "[UIRawImage.Load]路径为空，请确保输入正确的图片路径.";
inline constexpr const char* ImageDisposeExNull = "[UIImageExtension.DisposeEx]Param uiImage is null.";
inline constexpr const char* ImageLoadExNull = "[UIImageExtension.LoadEx]Param uiImage is null.";
inline constexpr const char* ImageLoadExEmpty = "[UIImageExtension.LoadEx]Param atlasLocalPath or spriteName is null or empty.";
inline constexpr const char* ImageClearExNull = "[UIImageExtension.ClearEx]Param uiImage is null.";
inline constexpr const char* RawDisposeExNull = "[UIRawImageExtension.DisposeEx]Param uiRawImage is null.";
inline constexpr const char* RawLoadExNull = "[UIRawImageExtension.LoadEx]Param uiRawImage is null.";
inline constexpr const char* RawLoadExEmpty = "[UIRawImageExtension.LoadEx]Param localPath is null or empty.";
inline constexpr const char* RawClearExNull = "[UIRawImageExtension.ClearEx]Param uiRawImage is null.";

inline constexpr const char* DisplayNotCorrect = "display is not correct sub:";
inline constexpr const char* BoundCellGone = "Error, items contained in hashtable is null:index=";

// Both atlas pieces carry their own slashes, so none is added when joining: "atlas/", "icons" and
// ".ab/" give "atlas/icons.ab/".
inline constexpr const char* AtlasFolder = "atlas/";
inline constexpr const char* AtlasSuffix = ".ab/";
inline constexpr const char* DefaultSortingLayer = "Default";

}  // namespace VantorEngine::UiMessages
