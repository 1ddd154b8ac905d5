// SPDX-License-Identifier: Apache-2.0
#pragma once
// How the workspace asks the user something. Only the window shows boxes; the workspace calls
// through this interface, and tests answer with a fake that records what was asked.

#include <optional>
#include <string>

namespace mixtal::workspace {

// The answer to "save the changes first?".
enum class UnsavedChoice { Save, Discard, Cancel };

class UserDialogs {
  public:
    virtual ~UserDialogs() = default;

    // A modal box with one text and an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A Yes/No box; true for Yes.
    virtual bool Confirm(const std::string& text) = 0;
    // A box with Save, Discard and Cancel, asked before work that is not saved would be lost;
    // Escape cancels.
    virtual UnsavedChoice AskToSave(const std::string& text) = 0;
    // An input box with a caption, a prompt and an editable value; nothing when the user
    // closes it without confirming.
    virtual std::optional<std::string> InputQuery(const std::string& caption,
                                                  const std::string& prompt,
                                                  const std::string& value) = 0;
    // At start, when another program holds the data: a box naming it (the text) with the
    // choices "Open Read-Only" (true) and "Quit" (false).
    virtual bool OpenReadOnlyOrQuit(const std::string& text) { return Confirm(text); }
};

}  // namespace mixtal::workspace
