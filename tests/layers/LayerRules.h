#pragma once

// The include rules of the source tree and their check: which folder's files may include which.
// Plain C++ on the standard library, so that the check builds and runs wherever the code does.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The whole of the file at path into text; false when it cannot be read.
bool readText(const std::filesystem::path& path, std::string& text);

// One line that the check or the rules file found wrong.
struct Finding {
    std::string file; // relative to the tree's root, or the rules file
    int line = 0;     // 0 where the finding is about the whole file
    std::string message;
};

// The rules as the rules file gives them:
//   root FOLDER...          the include roots: "core/Files.h" is looked for in each of them,
//                           after the including file's own folder ("..." only)
//   @NAME = ENTRY...        a name for a list of entries, used as @NAME in later lines
//   ENTRY: ENTRY...         the files of ENTRY (a folder or a file) may include those of the
//                           entries listed, and their own; nothing else
// A file belongs to the deepest entry that holds it. '#' starts a comment.
struct LayerRules {
    std::vector<std::string> roots;
    std::map<std::string, std::set<std::string>> allowed;

    // The deepest entry that holds path (relative to the root, '/'-separated), or "".
    std::string entryOf(const std::string& path) const;
};

// Reads the rules; each line it cannot read is added to errors.
LayerRules parseLayerRules(std::string_view text, const std::string& name,
                           std::vector<Finding>& errors);

// One #include directive of a source text.
struct Include {
    int line = 0;
    std::string name;    // as written between the quotes or angle brackets
    bool quoted = false; // "..." rather than <...>
};

// The include directives of a C or C++ source, passing over comments, string and character
// literals (raw strings too) and lines that do not start with '#'.
std::vector<Include> includesOf(std::string_view source);

// Every include of every source file under the rules' entries of the tree at root that the rules
// do not allow, every source file that no entry holds, and every source folder without an entry
// of its own in a folder where other subfolders have one. A quoted include that names no file
// of the tree is a finding too: every quoted include of the project names one of its files.
std::vector<Finding> checkLayers(const std::filesystem::path& root, const LayerRules& rules);
