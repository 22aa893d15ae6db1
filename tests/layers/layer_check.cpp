// Checks every include of the source tree against the include rules.
//   layer_check ROOT RULES
// Prints each include that the rules do not allow as FILE:LINE: MESSAGE; exits 1 when there is
// one, 2 when the rules cannot be read.
#include "layers/LayerRules.h"

#include <cstdio>

namespace {

void print(const Finding& f) {
    if (f.line > 0)
        std::printf("%s:%d: %s\n", f.file.c_str(), f.line, f.message.c_str());
    else
        std::printf("%s: %s\n", f.file.c_str(), f.message.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: layer_check ROOT RULES\n");
        return 2;
    }
    std::string text;
    if (!readText(argv[2], text)) {
        std::fprintf(stderr, "layer_check: can't read %s\n", argv[2]);
        return 2;
    }
    std::vector<Finding> errors;
    const LayerRules rules = parseLayerRules(text, argv[2], errors);
    for (const Finding& e : errors)
        print(e);
    if (!errors.empty())
        return 2;
    const std::vector<Finding> findings = checkLayers(argv[1], rules);
    for (const Finding& f : findings)
        print(f);
    if (findings.empty())
        std::printf("every include follows %s\n", argv[2]);
    return findings.empty() ? 0 : 1;
}
