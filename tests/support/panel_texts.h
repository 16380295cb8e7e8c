// The texts of the message panel in the last presented frame, in the order
// drawn, so that a test sees a row out of place, a row too many, or a price
// list and a message line drawn over each other.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/script_backend.h"

struct PanelText {
  std::string text;
  int32_t x, y;

  bool operator==(const PanelText&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PanelText& t) {
  return out << "\"" << t.text << "\" at (" << t.x << "," << t.y << ")";
}

// Every text drawn inside the panel's box, (270,420)-(656,570).
inline std::vector<PanelText> PanelTexts() {
  std::vector<PanelText> texts;
  for (const script::DrawCall& call : script::PresentedDrawCalls()) {
    if (call.kind == script::DrawCall::Text && call.x >= 270 && call.x <= 656 && call.y >= 420 &&
        call.y <= 570) {
      texts.push_back({call.text, call.x, call.y});
    }
  }
  return texts;
}
