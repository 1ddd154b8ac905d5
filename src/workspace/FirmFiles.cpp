// SPDX-License-Identifier: Apache-2.0
#include "workspace/FirmFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "workspace/AtomicFile.h"
#include "data/FileNames.h"

namespace mixtal::workspace {

namespace fs = std::filesystem;

// The message reads "<path>: <problem>", and the path is also kept apart in file_.
FirmFileError::FirmFileError(const fs::path& file, const std::string& problem)
    : std::runtime_error(file.string() + ": " + problem), file_(file) {}

namespace {

struct TablePair {
    const char* current;
    const char* saved;
};

// Publish, restore and cleanup all walk these two tables in this order. Each pair names a table
// and its saved copy.
constexpr std::array<TablePair, 2> kPairs{{
    {firm_files::kFirm, firm_files::kFirmSaved},
    {firm_files::kUFTRS, firm_files::kUFTRSSaved},
}};

// The staged file sits in the same folder as the table it replaces, so publishing it is a rename
// within one folder.
fs::path Staged(const fs::path& folder, const char* current) {
    return folder / (std::string(current) + firm_files::kStagedSuffix);
}

// What SQLite keeps beside a database file while a transaction is open.
fs::path JournalOf(const fs::path& file) {
    return fs::path(file.string() + "-journal");
}

// errno must be read before any later call can change it, which is why the callers take this text
// before close.
std::string ErrnoText() {
    return std::strerror(errno);
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        throw FirmFileError(folder, "cannot open the folder: " + ErrnoText());
    // An fsync of the folder makes the renames and deletions in it durable. The problem text is
    // taken before close, which may change errno.
    const bool synced = ::fsync(fd) == 0;
    const std::string problem = synced ? std::string() : ErrnoText();
    ::close(fd);
    if (!synced)
        throw FirmFileError(folder, "cannot write the folder to disk: " + problem);
}

bool Exists(const fs::path& file) {
    std::error_code ec;
    // symlink_status counts a dangling link as present. An error while reading the status makes
    // the file count as absent.
    return fs::exists(fs::symlink_status(file, ec));
}

void RemoveFile(const fs::path& file) {
    std::error_code ec;
    // fs::remove with an error_code reports no error for a file that is not there, so removing an
    // absent journal succeeds.
    fs::remove(file, ec);
    if (ec)
        throw FirmFileError(file, "cannot delete: " + ec.message());
}

// Copies `from` into a new file `to` and forces it to disk.
void CopyDurably(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY);
    if (in < 0)
        throw FirmFileError(from, "cannot read: " + ErrnoText());
    // O_TRUNC overwrites a leftover of an earlier failed attempt.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) {
        const std::string problem = ErrnoText();
        ::close(in);
        throw FirmFileError(to, "cannot create: " + problem);
    }
    std::array<char, 1 << 16> buffer;
    std::string problem;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0)
            break;
        if (n < 0) {
            // An interrupted read or write is retried. The inner loop keeps writing until all n
            // bytes are out, since write may take fewer bytes.
            if (errno == EINTR)
                continue;
            problem = "cannot read " + from.string() + ": " + ErrnoText();
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                problem = "cannot write: " + ErrnoText();
                break;
            }
            done += w;
        }
        if (!problem.empty())
            break;
    }
    // fsync runs only when the copy succeeded. On any failure the partial file is unlinked, so
    // `to` never holds half a copy.
    if (problem.empty() && ::fsync(out) != 0)
        problem = "cannot write to disk: " + ErrnoText();
    ::close(in);
    ::close(out);
    if (!problem.empty()) {
        ::unlink(to.c_str());
        throw FirmFileError(to, problem);
    }
}

// Renames `from` over `to` and makes the rename durable. A journal left for the replaced file
// would otherwise be played into the file that takes its name.
void RenameDurably(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // fs::rename replaces an existing `to`.
    fs::rename(from, to, ec);
    if (ec)
        throw FirmFileError(from,
                            "cannot rename to " + to.filename().string() + ": " + ec.message());
    RemoveFile(JournalOf(to));
    SyncFolder(to.parent_path());
}

void RemoveDurably(const fs::path& file) {
    // An absent file means no removal and no folder sync.
    if (!Exists(file))
        return;
    RemoveFile(file);
    RemoveFile(JournalOf(file));
    SyncFolder(file.parent_path());
}

void WriteMarker(const fs::path& folder, const char* marker) {
    try {
        // The marker holds its own name and is written atomically. FileWriteError is turned into
        // FirmFileError so callers see one error type.
        WriteLinesAtomically(folder / marker, {marker});
    } catch (const FileWriteError& error) {
        throw FirmFileError(error.File(), error.what());
    }
}

void Notify(const FileStepHook& hook, std::string_view step) {
    if (hook)
        hook(step);
}

// One table of a publish; repeating it after a crash at any point gives the same result, because
// the staged file is renamed last and its presence says that this table is still to do.
void PublishOne(const fs::path& folder, const TablePair& pair, const FileStepHook& hook) {
    const fs::path staged = Staged(folder, pair.current);
    if (!Exists(staged))
        return;
    const auto current = data::FindFileNoCase(folder / pair.current);
    const fs::path saved = data::ResolveFileNoCase(folder / pair.saved);
    // The current table is copied to a temporary file and renamed over the saved copy, so the
    // saved copy is always whole, old or new. With no current table, an older saved copy is
    // removed. The staged file then takes the current table's existing name, or the plain name
    // when there is none.
    if (current) {
        const fs::path temp = folder / ("." + std::string(pair.saved) + ".tmp");
        CopyDurably(*current, temp);
        RenameDurably(temp, saved);
    } else {
        RemoveDurably(saved);
    }
    Notify(hook, std::string("saved ") + pair.current);
    RenameDurably(staged, current.value_or(folder / pair.current));
    Notify(hook, std::string("published ") + pair.current);
}

void FinishPublish(const fs::path& folder, const FileStepHook& hook) {
    for (const TablePair& pair : kPairs)
        PublishOne(folder, pair, hook);
    // The marker goes only after both tables are done. A crash before this leaves it in place, and
    // RecoverFirmTables finishes the publish.
    RemoveDurably(folder / firm_files::kPublishMarker);
}

void FinishRestore(const fs::path& folder, const FileStepHook& hook) {
    for (const TablePair& pair : kPairs) {
        const auto saved = data::FindFileNoCase(folder / pair.saved);
        if (!saved)
            continue;
        // Renaming consumes the saved copy, so a rerun after a crash finds none and skips this
        // table.
        RenameDurably(*saved, data::ResolveFileNoCase(folder / pair.current));
        Notify(hook, std::string("restored ") + pair.current);
    }
    RemoveDurably(folder / firm_files::kRestoreMarker);
}

// Leftovers of an unfinished staging: the staged files, their journals, the table writer's
// temporary files (".Firm.CDS.new.<pid>.tmp") and the saved-copy temporary files.
void RemoveStagingLeftovers(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> doomed;
    // The paths are collected first and deleted after the scan, so the folder is not changed while
    // it is being listed. A listing error ends the scan with what was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const TablePair& pair : kPairs) {
            const std::string staged = std::string(pair.current) + firm_files::kStagedSuffix;
            const bool stagedFile = name == staged || name == staged + "-journal";
            const bool writerTemp = name.starts_with("." + staged + ".") && name.ends_with(".tmp");
            const bool savedTemp = name == "." + std::string(pair.saved) + ".tmp";
            if (stagedFile || writerTemp || savedTemp)
                doomed.push_back(it->path());
        }
    }
    for (const fs::path& file : doomed)
        RemoveFile(file);
    if (!doomed.empty())
        SyncFolder(folder);
}

}  // namespace

fs::path StagedFirmFile(const fs::path& folder) {
    return Staged(folder, firm_files::kFirm);
}
fs::path StagedUFTRSFile(const fs::path& folder) {
    return Staged(folder, firm_files::kUFTRS);
}

void PublishStagedFirmTables(const fs::path& folder, const FileStepHook& hook) {
    // Both staged tables must exist and be on disk before the marker is written. Otherwise this
    // throws with no marker written and the current tables untouched.
    for (const fs::path& staged : {StagedFirmFile(folder), StagedUFTRSFile(folder)}) {
        if (!Exists(staged))
            throw FirmFileError(staged, "the new table was not built");
        const int fd = ::open(staged.c_str(), O_RDONLY);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!synced)
            throw FirmFileError(staged, "cannot write to disk: " + ErrnoText());
    }
    SyncFolder(folder);
    WriteMarker(folder, firm_files::kPublishMarker);
    Notify(hook, "marked");
    FinishPublish(folder, hook);
}

bool RestoreSavedFirmTables(const fs::path& folder, const FileStepHook& hook) {
    bool any = false;
    // When neither saved copy exists, no marker is written and false is returned.
    for (const TablePair& pair : kPairs)
        any = any || data::FileExistsNoCase(folder / pair.saved);
    if (!any)
        return false;
    WriteMarker(folder, firm_files::kRestoreMarker);
    Notify(hook, "marked");
    FinishRestore(folder, hook);
    return true;
}

void DiscardStagedFirmTables(const fs::path& folder) {
    // Once the publish marker exists, the staged files are the only source of the tables still to
    // publish, so they are kept.
    if (Exists(folder / firm_files::kPublishMarker)) {
        throw FirmFileError(folder / firm_files::kPublishMarker,
                            "the new tables are being put in place and cannot be discarded");
    }
    RemoveStagingLeftovers(folder);
}

bool RecoverFirmTables(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return false;
    bool finished = false;
    // The publish is finished before the leftovers are removed, because the staged files still to
    // publish are among them; the restore runs after. A missing folder gives false.
    if (Exists(folder / firm_files::kPublishMarker)) {
        FinishPublish(folder, {});
        finished = true;
    }
    RemoveStagingLeftovers(folder);
    if (Exists(folder / firm_files::kRestoreMarker)) {
        FinishRestore(folder, {});
        finished = true;
    }
    return finished;
}

}  // namespace mixtal::workspace
