#pragma once

class QWidget;
class TElementParamEdit;

// A new property page of the element type code inside the host; null for a code outside 0 to 30.
TElementParamEdit* CreateEditForm(int type, QWidget* host);
