#pragma once

namespace host {

// Shared by the gallery and the screenshot report: both follow the reader's light or dark
// setting, and long links break anywhere rather than widen the page.
inline constexpr const char* kPageStyle =
    "<style>\n"
    ":root{color-scheme:light dark;--page:#f5f5f7;--text:#1d1d1f;--muted:#6e6e73;"
    "--card:#fff;--line:#d2d2d7;--link:#0066cc}\n"
    "@media (prefers-color-scheme:dark){:root{--page:#1c1c1e;--text:#f5f5f7;--muted:#a1a1a6;"
    "--card:#2c2c2e;--line:#3a3a3c;--link:#64b5ff}}\n"
    "body{font-family:system-ui,sans-serif;background:var(--page);color:var(--text);"
    "margin:24px}\n"
    "a{color:var(--link)}code{overflow-wrap:anywhere;word-break:break-word;font-size:12px}\n"
    "table{border-collapse:collapse}th,td{border:1px solid var(--line);padding:8px;"
    "vertical-align:top;text-align:left;background:var(--card)}\n"
    "th.widget{max-width:220px}td{max-width:360px}img{display:block;max-width:100%;"
    "height:auto}\n"
    ".muted{color:var(--muted);font-weight:normal}.same{color:var(--muted);font-style:italic}\n"
    "</style>\n";

}  // namespace host
