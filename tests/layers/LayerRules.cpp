/*
 * Reads include rules, finds the #include directives of a source text, and holds a tree's files
 * against the rules. parseLayerRules comes first and turns the rules text into a map from each
 * entry to the entries it may include. checkLayers takes that map, lists the source files, has
 * includesOf find the includes of each, and resolves each name with fileAt to a path relative to
 * the root. Paths are compared as text, so entries and resolved names have to be in the same
 * normal, '/'-separated form. What goes wrong on the way is added to a list of Findings, and the
 * work goes on with the next line, file or include.
 */
#include "layers/LayerRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The '/' after the entry keeps src/gui from holding src/guide/X.cpp. The size is compared first,
// so path[entry.size()] is within the string. A file entry holds just itself, by equality.
bool holds(const std::string& entry, const std::string& path) {
    return path == entry ||
           (path.size() > entry.size() && path.compare(0, entry.size(), entry) == 0 &&
            path[entry.size()] == '/');
}

// Serves two ends: picking the files to check, and telling a file entry (src/core/A.h) from a
// folder entry in the rules. The ending is compared with its case.
bool isSource(const fs::path& p) {
    static const std::set<std::string> kEndings = {".h",  ".hh",  ".hpp", ".c",
                                                   ".cc", ".cpp", ".cxx"};
    return kEndings.count(p.extension().string()) != 0;
}

// The cast is needed because isalnum is undefined for negative values, which the bytes of
// non-ASCII text are where char is signed.
bool identifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::string listed(const std::set<std::string>& entries) {
    if (entries.empty())
        return "only its own files";
    std::string out;
    for (const std::string& e : entries)
        out += (out.empty() ? "" : ", ") + e;
    return out;
}

// The tree's file at dir/name (relative to root), when there is one: "" when there is none, or
// when the name leads out of the tree.
std::string fileAt(const fs::path& root, const fs::path& dir, const std::string& name,
                   const std::string& from, int line, std::vector<Finding>& findings) {
    // Folding ".." by text lets entryOf match the result: src/core with ../gui/W.h gives
    // src/gui/W.h. A name that climbs above the root keeps a leading "..".
    const fs::path relative = (dir / name).lexically_normal();
    if (relative.empty() || *relative.begin() == "..")
        return {};
    std::error_code ec;
    const fs::file_status status = fs::status(root / relative, ec);
    if (ec) {
        // A missing file is the normal case, as a name is tried in several folders in turn. Other
        // errors, such as a denied access, are reported, or a forbidden include could pass as a
        // system header.
        if (ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
            findings.push_back({from, line, "can't look for " + name + ": " + ec.message()});
        return {};
    }
    // A folder of that name is no match, so the search goes on in the next root.
    return fs::is_regular_file(status) ? relative.generic_string() : std::string();
}

} // namespace

bool readText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    std::ostringstream out;
    out << in.rdbuf(); // an empty file inserts nothing and marks out failed: no matter
    if (in.bad())
        return false;
    text = out.str();
    return true;
}

// All entries that hold a path are beginnings of it, so the longest is the deepest and no two tie:
// src/gui/main/M.cpp is held by src/gui and src/gui/main, and gets the latter.
std::string LayerRules::entryOf(const std::string& path) const {
    std::string best;
    for (const auto& [entry, targets] : allowed)
        if (holds(entry, path) && entry.size() > best.size())
            best = entry;
    return best;
}

// One pass over the lines, so a list has to stand before its first use; entries may be named
// before their own rule. The rules are returned even when there are errors, so a caller has to
// look at errors first.
LayerRules parseLayerRules(std::string_view text, const std::string& name,
                           std::vector<Finding>& errors) {
    LayerRules rules;
    std::map<std::string, std::vector<std::string>> groups;
    // Checked after the last line, since the rule of an entry may come later than the line that
    // names it.
    std::vector<std::pair<int, std::string>> named; // every entry named on a right side
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        auto fail = [&](const std::string& message) { errors.push_back({name, number, message}); };
        // The right side, with the names of lists replaced by what they name.
        auto expand = [&](std::size_t from) {
            std::vector<std::string> out;
            for (std::size_t i = from; i < w.size(); ++i) {
                if (w[i].front() != '@') {
                    out.push_back(w[i]);
                    // Only entries written out are noted here. Those that come from a list were
                    // noted at the list's own line, so a missing rule is reported there and not
                    // again at each use of the list.
                    named.emplace_back(number, w[i]);
                } else if (const auto g = groups.find(w[i]); g != groups.end()) {
                    // A list is stored already expanded, so it may name earlier lists and one step
                    // is enough. It can't name itself: its right side is expanded before its name
                    // is added.
                    out.insert(out.end(), g->second.begin(), g->second.end());
                } else {
                    fail("no list " + w[i] + " is named before this line");
                }
            }
            return out;
        };
        if (w[0] == "root") {
            rules.roots.insert(rules.roots.end(), w.begin() + 1, w.end());
        } else if (w[0].front() == '@' && w.size() >= 2 && w[1] == "=") {
            if (!groups.emplace(w[0], expand(2)).second)
                fail(w[0] + " is named twice");
        } else if (w[0].size() > 1 && w[0].back() == ':') {
            const std::string entry = w[0].substr(0, w[0].size() - 1);
            // Entries are matched as text, so src//a or ./src/a would never hold a file.
            if (entry.front() == '/' || entry.back() == '/' ||
                fs::path(entry).lexically_normal().generic_string() != entry) {
                fail("an entry is a plain relative path: " + entry);
                continue;
            }
            // An entry's own name is dropped, as its own files are always allowed. An empty set is
            // still a rule: such an entry may include nothing but its own files.
            std::set<std::string> targets;
            for (const std::string& t : expand(1))
                if (t != entry)
                    targets.insert(t);
            if (!rules.allowed.emplace(entry, std::move(targets)).second)
                fail(entry + " has two rules");
        } else {
            fail("expected \"root FOLDER...\", \"@NAME = ENTRY...\" or \"ENTRY: ENTRY...\"");
        }
    }
    for (const auto& [line, entry] : named)
        if (!rules.allowed.count(entry))
            errors.push_back({name, line, entry + " has no rule of its own"});
    // With no root, an include in angle brackets would find no file of the tree and pass as a
    // system header.
    if (rules.roots.empty())
        errors.push_back({name, 0, "no include root is given (root FOLDER...)"});
    return rules;
}

// A scanner over single characters, not a preprocessor: conditions are not evaluated, so an
// include inside #if 0 is listed too.
std::vector<Include> includesOf(std::string_view s) {
    std::vector<Include> out;
    enum { Code, Comment, RawString } state = Code;
    std::string rawEnd;    // what ends the raw string: )delimiter"
    bool lineStart = true; // nothing but blanks and comments so far on this line
    int line = 1;
    const std::size_t n = s.size();
    // Stops at the newline, not after it, so that the main loop still sees it and counts the line.
    auto restOfLine = [&](std::size_t i) {
        while (i < n && s[i] != '\n')
            ++i;
        return i;
    };
    for (std::size_t i = 0; i < n;) {
        const char c = s[i];
        // Comes before the states, so that lines are counted inside comments and raw strings as
        // well.
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        // lineStart is left alone here, so a directive after a closed comment on the same line
        // still counts.
        if (state == Comment) {
            if (s.compare(i, 2, "*/") == 0) {
                state = Code;
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        if (state == RawString) {
            if (s.compare(i, rawEnd.size(), rawEnd) == 0) {
                state = Code;
                i += rawEnd.size();
            } else {
                ++i;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            i = restOfLine(i);
        } else if (s.compare(i, 2, "/*") == 0) {
            state = Comment;
            i += 2;
        } else if (c == '#' && lineStart) {
            std::size_t j = i + 1;
            while (j < n && (s[j] == ' ' || s[j] == '\t'))
                ++j;
            // The character after the word is looked at so that include_next is not taken for
            // include.
            if (s.compare(j, 7, "include") == 0 && (j + 7 >= n || !identifierChar(s[j + 7]))) {
                j += 7;
                while (j < n && (s[j] == ' ' || s[j] == '\t'))
                    ++j;
                if (j < n && (s[j] == '"' || s[j] == '<')) {
                    const char close = s[j] == '"' ? '"' : '>';
                    const std::size_t end = s.find(close, j + 1);
                    // find may run on into later lines; a closing mark counts only on the
                    // directive's own line.
                    if (end != std::string_view::npos && end < restOfLine(j))
                        out.push_back(
                            {line, std::string(s.substr(j + 1, end - j - 1)), close == '"'});
                }
            }
            // Skips the rest of whatever directive it is, so the apostrophe in "#error don't"
            // opens no literal.
            i = restOfLine(i);
        } else if (c == '"' || (c == '\'' && (i == 0 || !identifierChar(s[i - 1])))) {
            // A literal, up to its closing quote on the same line. A quote after a letter or
            // digit is a digit separator (1'000) or ends a prefix, and is passed over.
            std::size_t j = i + 1;
            // A backslash takes the next character with it, so the \" in "a\"b" does not end the
            // literal. One at the very end of the text takes j past n, hence the min below.
            while (j < n && s[j] != c && s[j] != '\n')
                j += s[j] == '\\' ? 2 : 1;
            i = std::min(j + 1, n);
            lineStart = false;
        } else if (c == 'R' && i + 1 < n && s[i + 1] == '"') {
            // Looks back over what precedes the R: LR"( starts a raw string, while in NAMER"( the
            // R is only the end of an identifier, and the quote is then read as an ordinary one.
            std::size_t start = i;
            while (start > 0 && identifierChar(s[start - 1]))
                --start;
            const std::string_view prefix = s.substr(start, i - start);
            // The delimiter lies between the quote and the '(' and has at most 16 characters by
            // the language. For R"x( it is x, and rawEnd becomes )x".
            const std::size_t open = s.find('(', i + 2);
            if ((prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" ||
                 prefix == "L") &&
                open != std::string_view::npos && open - (i + 2) <= 16) {
                // Appended piece by piece: GCC 12 at -O3 takes ")" + string for an overlap.
                rawEnd.assign(1, ')');
                rawEnd.append(s.substr(i + 2, open - (i + 2)));
                rawEnd.push_back('"');
                state = RawString;
                i = open + 1;
            } else {
                ++i;
            }
            lineStart = false;
        } else {
            ++i;
            lineStart = false;
        }
    }
    return out;
}

std::vector<Finding> checkLayers(const fs::path& root, const LayerRules& rules) {
    std::vector<Finding> findings;
    // The folders to walk: the first part of each entry.
    std::set<std::string> tops;
    // src/core and src/gui both give src, which the set keeps once, so no file is listed twice.
    for (const auto& [entry, targets] : rules.allowed)
        tops.insert(fs::path(entry).begin()->generic_string());
    std::vector<std::string> files;
    for (const std::string& top : tops) {
        std::error_code ec;
        fs::recursive_directory_iterator it(root / top, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const bool regular = it->is_regular_file(ec);
            if (!ec && regular && isSource(it->path()))
                files.push_back(it->path().lexically_relative(root).generic_string());
        }
        // Files listed before the error are still checked.
        if (ec)
            findings.push_back({top, 0, "can't list the folder: " + ec.message()});
    }
    // A directory is walked in no set order; sorting gives the findings the same order on each
    // run.
    std::sort(files.begin(), files.end());

    // Folders with a folder entry among their subfolders: each source folder in them needs an
    // entry of its own, or a new one would pass as its parent's layer.
    std::set<std::string> divided;
    for (const auto& [entry, targets] : rules.allowed)
        if (!isSource(entry))
            divided.insert(fs::path(entry).parent_path().generic_string());
    // Folders already reported, so that one with many files is told once.
    std::set<std::string> unruled;

    for (const std::string& file : files) {
        const std::string from = rules.entryOf(file);
        if (from.empty()) {
            findings.push_back({file, 0, "no rule holds this file"});
            continue;
        }
        // Climbs from the file's folder to its entry, leaving the entry out. With rules for
        // src/gui and src/gui/main, src/gui/new/deep/D.cpp belongs to src/gui: deep passes, as
        // src/gui/new is not divided, but new is reported. Under a file entry the loop does not
        // start, since a file holds no folder.
        for (fs::path dir = fs::path(file).parent_path();
             dir.generic_string() != from && holds(from, dir.generic_string());
             dir = dir.parent_path()) {
            const std::string name = dir.generic_string();
            if (divided.count(dir.parent_path().generic_string()) && unruled.insert(name).second)
                findings.push_back({name, 0,
                                    "this folder has no rule of its own, as the other folders "
                                    "in " + dir.parent_path().generic_string() + " have"});
        }
        std::string text;
        if (!readText(root / file, text)) {
            findings.push_back({file, 0, "can't read the file"});
            continue;
        }
        const fs::path dir = fs::path(file).parent_path();
        for (const Include& inc : includesOf(text)) {
            std::string target;
            // The including file's own folder goes first, for quoted names only; then the roots in
            // their order, up to the first hit.
            if (inc.quoted)
                target = fileAt(root, dir, inc.name, file, inc.line, findings);
            for (std::size_t r = 0; target.empty() && r < rules.roots.size(); ++r)
                target = fileAt(root, rules.roots[r], inc.name, file, inc.line, findings);
            if (target.empty()) {
                // A system header (<QDir>, <vector>); a quoted one must be the project's.
                if (inc.quoted)
                    findings.push_back({file, inc.line,
                                        "\"" + inc.name +
                                            "\" is no file of the tree "
                                            "under the include roots"});
                continue;
            }
            const std::string to = rules.entryOf(target);
            // Has to come before the lookup below, as an entry's own name is never in its set.
            if (to == from)
                continue;
            if (to.empty()) {
                // The file exists under an include root, but no rule covers its folder.
                findings.push_back(
                    {file, inc.line, inc.name + " (" + target + ") is in no entry of the rules"});
            } else if (!rules.allowed.at(from).count(to)) {
                // at can't throw: from is not empty, so entryOf took it from the keys of allowed.
                findings.push_back({file, inc.line,
                                    inc.name + " is in " + to + ", which " + from +
                                        " may not include (it may include " +
                                        listed(rules.allowed.at(from)) + ")"});
            }
        }
    }
    return findings;
}
