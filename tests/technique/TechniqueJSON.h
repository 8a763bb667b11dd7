#pragma once

#include <string>
#include <string_view>

namespace tests {

// One well-formed technique record, its text and link made from `id`.
inline std::string techniqueJSON(std::string_view id) {
  return R"({"id":")" + std::string(id) + R"(","text":"Text )" + std::string(id) +
         R"(","color":"#CDF1FF","url":"tovel-technique-widget://)" + std::string(id) + R"("})";
}

}  // namespace tests
