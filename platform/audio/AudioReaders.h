#pragma once

#include "content/LoadContext.h"

namespace mj {

// "audio_source"
void RegisterAudioReaders(ComponentReaders& readers);

}  // namespace mj
