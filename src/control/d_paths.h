#pragma once
// File and folder names found without regard to letter case. The game builds names such as
// "qbx/" + ProperCase(language) + ".qbx" or "img/qb_pan.bmp" and must find the file whatever the
// case of its letters on disk.

#include <string>
#include <vector>

namespace qb {

// True when the two names are equal but for letter case (Windows-1252 letters, so a name that
// went through ProperCase still matches the bytes on disk).
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

// A file name against a pattern of "*" (any run of characters) and "?" (one character), letter
// case ignored. The pattern "*." stands for the names without an extension (no ".").
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The existing file or folder whose components match `path` without regard to case, as it is
// spelt on disk; `path` itself when it exists as given or when nothing matches. An exact match
// of a component is preferred, then the first case-blind one in name order.
std::string FindPath(const std::string& path);

// Case-blind existence tests through FindPath.
bool FileExistsAnyCase(const std::string& path);
bool FolderExistsAnyCase(const std::string& path);

// Names of the ordinary files (links to files included) of `folder` that match the pattern,
// sorted without regard to case. The folder is looked up case-blind; a missing folder gives none.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);

// Names of the sub-folders of `folder` that match the pattern, skipping names that begin with
// ".", sorted without regard to case.
std::vector<std::string> ListFolders(const std::string& folder, const std::string& pattern = "*");

}  // namespace qb
