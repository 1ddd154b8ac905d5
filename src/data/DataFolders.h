// SPDX-License-Identifier: Apache-2.0
#pragma once
// The folder tree the program's data live in. The data root is $MIXTAL_HOME when set, else the
// XDG data home (~/.local/share); below it "TarvSoftware"/AppName holds "Community" (catalogue,
// reference lists, settings), "Company" and "Example" (own tables, firm tables, group model
// files). Every folder text ends with the path separator; all are worked out afresh on each
// call, so a changed environment is followed.

#include <string>

namespace mixtal::data {

class DataFolders {
  public:
    // Both front ends use one name so that they find the same data, settings and documents.
    static constexpr const char* kAppName = "Mixtal";

    static std::string AppName() { return kAppName; }
    // $XDG_DOCUMENTS_DIR (or ~/Documents; $MIXTAL_HOME/Documents when set) + TarvSoftware/AppName/
    static std::string DocumentsPath();
    // data root + TarvSoftware/AppName/
    static std::string SharedDocumentsPath();
    // data root + Public/TarvSoftware/AppName/ (shown only)
    static std::string PublicPath();
    // SharedDocumentsPath + Community/
    static std::string AppPath();
    // SharedDocumentsPath + Example/ or Company/
    static std::string DataFolder(bool example);

    // The data root: $MIXTAL_HOME, else $XDG_DATA_HOME, else ~/.local/share (no trailing
    // separator; empty when no home folder can be found).
    static std::string DataRoot();
    // The personal documents folder as XDG names it.
    static std::string PersonalDocuments();
};

}  // namespace mixtal::data
