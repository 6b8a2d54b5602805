#pragma once

namespace platform {

// Makes the sound files (and the system beep for a missing file) the default sounds.
void instalaSonsReais();

} // namespace platform
