// The few string operations the game's runtime gave it.
#include <string>

#include "platform/platform.h"

std::string IntToString(int32_t value) { return std::to_string(value); }

std::string RightChars(const std::string& text, int32_t count) {
  if (count <= 0) return std::string();
  const size_t wanted = static_cast<size_t>(count);
  if (wanted >= text.size()) return text;
  return text.substr(text.size() - wanted);
}
