#ifndef KIT_SOUND_FONTS_H
#define KIT_SOUND_FONTS_H

#include <string>

#include <SupportDefs.h>

namespace kit {

// The environment variable that names the SoundFont to use instead of the
// distribution's. When it is set, that file is used or nothing is.
extern const char* const kSoundFontVariable;

// The General MIDI SoundFont the synthesizer loads: the file the variable
// names, else the first readable one of the distribution's packages
// (timgm6mb-soundfont, the system's default-GM choice, fluid-soundfont-gm).
// B_BAD_INSTRUMENT when there is none.
status_t FindSoundFont(std::string* path);

}	// namespace kit

#endif
