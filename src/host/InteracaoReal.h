#pragma once

namespace host {

// Makes the real message boxes and modal screens the default prompts, and the real sounds
// the default sounds. Called once the library has its application object.
void instalaImplementacoesReais();

} // namespace host
