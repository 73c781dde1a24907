#pragma once

// The design type (0..8) the pages lay themselves out for: the program's, which changes before the
// tree shows the selected node again; the open project's when the program holds none; 3 (detailed
// cooling) without either, as in tests and bulk dialogs without a project.
int PageDesignType();

// Design types 6 to 8 calculate heating loads; the pages show their heating inputs then.
inline bool IsHeatingDesignType(int designType)
{
    return designType >= 6 && designType <= 8;
}
