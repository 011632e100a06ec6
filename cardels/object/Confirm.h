#pragma once

// The object's confirmations and refusals: message boxes captioned
// "Warning!" with a text of the object's string table.

// Asks with Yes and No (warning icon); answers whether the user said Yes.
bool AskWarning(int textId);
// Tells with OK (error icon).
void ShowRefusal(int textId);
