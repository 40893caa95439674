#pragma once
// The characters' own texts, exactly as the system writes them.
namespace Client::Character::Messages {

inline constexpr const char* GenerateIdFailed = "ObjectIDGenerator: GenerateID() fail, type({0}) invalid";

}  // namespace Client::Character::Messages
