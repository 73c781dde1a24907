#pragma once

// Window tests whose commands raise need the program's own application object (TApplication),
// whose exception display shows what they raise. Makes it when no application exists yet; false
// when another kind already does (then the case must run alone).
bool EnsureProgramApplication();
