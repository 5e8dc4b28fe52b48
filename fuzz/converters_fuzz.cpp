// One text through each converter that runs before or after the engine.

#include "frontend/content_blocks.h"
#include "frontend/dialog_defs.h"
#include "frontend/line_markers.h"
#include "frontend/pages.h"
#include "fuzz/target.h"

namespace {

void convertPage(std::string_view page, PageOptions options)
{
    std::string code(page);
    const size_t length = PageToCode(code, "page", options);
    // The returned length must agree with the string that PageToCode has rewritten in place,
    // before the markers in that same string are resolved.
    require(length == code.size());
    resolveLineMarkers(code, "page.tmp", "page.zjb");
}

void convertContentBlocks(std::string_view source)
{
    std::string text(source);
    // Returning false is allowed only when the text still equals the source; after true, any text
    // passes.
    require(ExpandContentBlocks(text) || text == source);
    ExpandContentExpr(source);
}

void convertDialogs(std::string_view source)
{
    std::string text(source);
    // BadHex must leave the text as it was; other results may change it.
    require(ConvertDialogDefs(text, 0) != DialogDefs::BadHex || text == source);
    InsertDebugLines(source, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = Input(data, size).rest();
    convertPage(text, {.userPage = true});
    convertPage(text, {.debugInfo = true, .httpSend = true});
    if (HasInlineExpr(text))
        ExpandInlineExpr(text);
    convertContentBlocks(text);
    convertDialogs(text);
    return 0;
}
