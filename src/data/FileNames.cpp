// SPDX-License-Identifier: Apache-2.0
#include "data/FileNames.h"

#include <system_error>

#include "data/Value.h"

namespace mixtal::data {

// A path that exists exactly as given is returned without a scan. Otherwise the folder is listed.
// If several names match in different case, the smallest by byte order wins, so the result does
// not depend on listing order. A directory error ends the scan with what was found so far.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return path;
    const std::filesystem::path folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const std::string wanted = path.filename().string();
    std::optional<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (EqualsNoCase(name, wanted) && (!found || name < found->filename().string())) {
            // Joined to the path's own parent, which is empty for a bare name, rather than to the
            // "." used for listing. So "firm.cds" resolves to "FIRM.CDS", not "./FIRM.CDS".
            found = path.parent_path() / name;
        }
    }
    return found;
}

std::filesystem::path ResolveFileNoCase(const std::filesystem::path& path) {
    return FindFileNoCase(path).value_or(path);
}

bool FileExistsNoCase(const std::filesystem::path& path) {
    return FindFileNoCase(path).has_value();
}

bool DeleteFileNoCase(const std::filesystem::path& path) {
    const auto found = FindFileNoCase(path);
    std::error_code ec;
    return found && std::filesystem::remove(*found, ec) && !ec;
}

bool RenameFileNoCase(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto source = FindFileNoCase(from);
    if (!source)
        return false;
    std::error_code ec;
    const auto target = FindFileNoCase(to);
    // A file under the target name in other letter case is removed first, so the rename does not
    // leave it beside the new file where case matters. It is kept when it is the source itself (a
    // case-only rename) or already has exactly the wanted name, which rename replaces.
    if (target && *target != *source && target->filename() != to.filename()) {
        std::filesystem::remove(*target, ec);
        if (ec)
            return false;
    }
    std::filesystem::rename(*source, to, ec);
    return !ec;
}

}  // namespace mixtal::data
