#pragma once

class QDialog;

// The look of the library editor windows: the light grey-blue face (15658211), "宋体" at 12
// pixels and a title bar with the close button only.
void ApplyLibraryFormLook(QDialog* form);
