// SPDX-License-Identifier: Apache-2.0
#pragma once
// The file moves of the firm and tonnage tables of one data folder, made safe against a crash at
// any instant.
//
// Generating the example firms replaces "Firm.CDS" and "UFTRS.CDS" and keeps the tables they
// replace as "FIRM2.CDS" and "UFTRS2.CDS"; going back to company data puts saved copies back in
// place. Done as plain deletes and renames, a crash between two of them leaves a folder without a
// firm table, or a new firm table beside the old tonnage table. Instead:
//
// - New tables are filled under staging names ("Firm.CDS.new", "UFTRS.CDS.new") while the
//   current tables stay untouched.
// - Once both are complete, a marker file ("FirmTables.publish") is written atomically. It is
//   the commit point: without it a restart throws the staging files away (the folder is as
//   before); with it a restart finishes the job.
// - Each table is then replaced in steps that can be repeated: the current file is copied to a
//   temporary file that is renamed over the saved copy, then the staged file is renamed over the
//   current one. A rename replaces its target atomically, so at every instant "Firm.CDS" exists
//   and is either the old table or the new one, and the staged file exists exactly until its
//   table was replaced.
// - Putting saved copies back writes the marker "FirmTables.restore" first and renames each saved
//   copy over its current table; a restart with the marker renames the copies still left.
//
// RecoverFirmTables must run before the tables of a folder are opened (at start and before the
// data folder changes), so that no table is opened in a half-moved state.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mixtal::workspace {

class FirmFileError : public std::runtime_error {
  public:
    FirmFileError(const std::filesystem::path& file, const std::string& problem);
    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
};

namespace firm_files {
inline constexpr const char* kFirm = "Firm.CDS";
inline constexpr const char* kFirmSaved = "FIRM2.CDS";
inline constexpr const char* kUFTRS = "UFTRS.CDS";
inline constexpr const char* kUFTRSSaved = "UFTRS2.CDS";
inline constexpr const char* kStagedSuffix = ".new";
inline constexpr const char* kPublishMarker = "FirmTables.publish";
inline constexpr const char* kRestoreMarker = "FirmTables.restore";
}  // namespace firm_files

// Where the new firm and tonnage tables are built before they replace the current ones.
std::filesystem::path StagedFirmFile(const std::filesystem::path& folder);
std::filesystem::path StagedUFTRSFile(const std::filesystem::path& folder);

// Called after each step that is on disk, with the step's name; fault tests stop the process
// there.
using FileStepHook = std::function<void(std::string_view step)>;

// Puts both staged tables in place; the tables they replace become the saved copies (a current
// table that does not exist removes its saved copy). The staged files must be complete and
// closed.
void PublishStagedFirmTables(const std::filesystem::path& folder, const FileStepHook& hook = {});

// Puts the saved copies that exist back in place of the current tables; true when there was at
// least one.
bool RestoreSavedFirmTables(const std::filesystem::path& folder, const FileStepHook& hook = {});

// Removes staged tables that were not published (and what SQLite or the table writer left beside
// them).
void DiscardStagedFirmTables(const std::filesystem::path& folder);

// Finishes a publish or restore that a crash interrupted, else discards unpublished staging files.
// True when a publish or restore was finished. A folder that does not exist is left alone.
bool RecoverFirmTables(const std::filesystem::path& folder);

}  // namespace mixtal::workspace
