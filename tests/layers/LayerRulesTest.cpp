// The include check on small trees written by the tests: every include the rules do not allow is
// found with its file and line, whatever its form, and nothing else is.
#include "layers/LayerRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace {

// A source tree on disk that lasts as long as the object. The random number in its name keeps
// tests that run at the same time out of each other's folders.
struct Tree {
    Tree() {
        std::random_device random;
        root = fs::temp_directory_path() / ("layer-rules-" + std::to_string(random()));
        fs::create_directories(root);
    }
    ~Tree() {
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void write(const std::string& path, const std::string& text) const {
        fs::create_directories((root / path).parent_path());
        // Binary mode keeps each \n as written. The stream is a temporary, closed at the end of
        // the statement, so the file is complete before checkLayers reads it.
        std::ofstream(root / path, std::ios::binary) << text;
    }
    fs::path root;
};

// Main may include fms but not the other way round, which gives the tests a forbidden direction
// between neighbours. The two entries below src/gui also make it a folder whose subfolders need
// rules of their own.
constexpr const char* kRules = R"(# a core, a gui base and two window subsystems
root src
@low = src/core
src/core:
src/gui:        @low
src/gui/main:   @low src/gui src/gui/fms
src/gui/fms:    @low src/gui   # not main
)";

LayerRules rules(const std::string& text) {
    std::vector<Finding> errors;
    LayerRules r = parseLayerRules(text, "rules", errors);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front().message;
    return r;
}

TEST(LayerRules, FindsEveryIncludeTheRulesDoNotAllowWhateverItsForm) {
    Tree tree;
    tree.write("src/core/A.h", "#pragma once\n");
    tree.write("src/core/A.cpp", R"(#include "A.h"
#include "core/A.h"
#include <vector>
// #include "gui/W.h"
/* #include "gui/W.h"
#include "gui/W.h" */
const char* glob = "dir/*";
#include "../gui/W.h"
  #  include <gui/W.h>
const char* raw = R"x(
#include "gui/W.h"
)x";
int n = 1'000;
#include "gui/W.h"
)");
    tree.write("src/gui/W.h", "#include \"core/A.h\"\n");
    tree.write("src/gui/W.cpp", "#include \"W.h\"\n#include \"Missing.h\"\n");
    tree.write("src/gui/main/M.h", "#include \"../W.h\"\n");
    // Both forms lead to src/gui/fms/F.h, which main may include, so neither is a finding.
    tree.write("src/gui/main/M.cpp", "#include \"gui/fms/F.h\"\n#include \"../fms/F.h\"\n");
    tree.write("src/gui/fms/F.h", "#include \"../W.h\"\n#include \"gui/main/M.h\"\n");
    // From src/gui/fms the second name folds to src/gui/main/M.h; the detour through core must not
    // make it look like a core file.
    tree.write("src/gui/fms/F.cpp", "#include \"F.h\"\n#include \"../../core/../gui/main/M.h\"\n");
    tree.write("src/other/O.cpp", "\n");
    // Not a source file by its ending, so its forbidden include is not read.
    tree.write("src/gui/notes.txt", "#include \"gui/main/M.h\"\n");
    // Beside the window folders, a folder without a rule does not pass as the gui base.
    tree.write("src/gui/newsub/N.cpp", "#include \"gui/W.h\"\n");
    // N.cpp and D.cpp both lead to newsub, which is expected once; deep is not reported, as newsub
    // has no subfolder with a rule.
    tree.write("src/gui/newsub/deep/D.cpp", "#include \"../N.cpp\"\n");

    const std::vector<Finding> findings = checkLayers(tree.root, rules(kRules));
    // Each place, and what its message begins with.
    const std::map<std::pair<std::string, int>, std::string> expected = {
        {{"src/core/A.cpp", 8},
         "../gui/W.h is in src/gui, which src/core may not include (it "
         "may include only its own files)"},
        {{"src/core/A.cpp", 9}, "gui/W.h is in src/gui"},
        {{"src/core/A.cpp", 14}, "gui/W.h is in src/gui"},
        {{"src/gui/W.cpp", 2}, "\"Missing.h\" is no file of the tree"},
        {{"src/gui/fms/F.h", 2},
         "gui/main/M.h is in src/gui/main, which src/gui/fms may not "
         "include (it may include src/core, src/gui)"},
        {{"src/gui/fms/F.cpp", 2}, "../../core/../gui/main/M.h is in src/gui/main"},
        {{"src/other/O.cpp", 0}, "no rule holds this file"},
        {{"src/gui/newsub", 0},
         "this folder has no rule of its own, as the other folders in src/gui have"},
    };
    std::map<std::pair<std::string, int>, std::string> found;
    for (const Finding& f : findings)
        found[{f.file, f.line}] = f.message;
    // The map keeps one message for each place, so a second finding there would be lost without
    // this comparison of sizes.
    EXPECT_EQ(findings.size(), found.size()) << "two findings on one line";
    // With equal sizes, finding each expected place below also proves that there are no others.
    ASSERT_EQ(found.size(), expected.size());
    for (const auto& [place, message] : expected) {
        const auto it = found.find(place);
        ASSERT_NE(it, found.end()) << place.first << ":" << place.second << " is not found";
        // rfind from position 0 can match only at the start, so an expected text may be cut short.
        EXPECT_EQ(it->second.rfind(message, 0), 0u) << it->second;
    }
}

TEST(LayerRules, PassesATreeThatKeepsToTheRules) {
    Tree tree;
    tree.write("src/core/A.h", "");
    tree.write("src/gui/W.h", "#include \"core/A.h\"\n#include \"../core/A.h\"\n");
    tree.write("src/gui/main/M.cpp", "#include \"gui/W.h\"\n#include \"../fms/F.h\"\n");
    // <gui/W.h> is found under the root src and is allowed; <QWidget> is found nowhere and passes
    // as a system header, which a quoted name would not.
    tree.write("src/gui/fms/F.h", "#include <gui/W.h>\n#include <QWidget>\n");
    // A window's own subfolder is the window's, as none of its neighbours has a rule.
    tree.write("src/gui/fms/parts/P.cpp", "#include \"gui/fms/F.h\"\n");
    EXPECT_TRUE(checkLayers(tree.root, rules(kRules)).empty());
}

TEST(LayerRules, TellsWhatItCannotReadInTheRules) {
    const struct {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"root src\nsrc/a: src/b\n", 2, "src/b has no rule of its own"},
        {"root src\nsrc/a: @x\n", 2, "no list @x is named before this line"},
        {"root src\nsrc/a: src/a\nsrc/a:\n", 3, "src/a has two rules"},
        {"root src\nsrc/a/:\n", 2, "an entry is a plain relative path: src/a/"},
        {"root src\nsrc/a src/b\n", 2, "expected"},
        {"src/a:\n", 0, "no include root"},
    };
    for (const auto& c : cases) {
        std::vector<Finding> errors;
        parseLayerRules(c.text, "rules", errors);
        // Stops the test on another count, so that errors[0] below exists.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].line, c.line) << c.text;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
}

} // namespace
