// Properties of the name rules and of the INI settings file that hold for any input. The fuzz
// targets check them on generated inputs, and the normal test build replays the kept corpus
// through the same checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velloran::fuzz {

// Each returns an empty string when every property holds for the input, or else a description
// of the first one that does not.
std::string CheckNameRules(const std::uint8_t* data, std::size_t size);
std::string CheckIniFile(const std::uint8_t* data, std::size_t size);
// The journal of batches read from any bytes: whole batches only, each of its own names, and
// written again, read back the same.
std::string CheckJournal(const std::uint8_t* data, std::size_t size);

// The check a target name stands for ("names", "ini" or "journal"), or nullptr.
using Check = std::string (*)(const std::uint8_t*, std::size_t);
Check CheckNamed(const std::string& target);

}  // namespace velloran::fuzz
