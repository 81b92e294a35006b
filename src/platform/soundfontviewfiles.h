#pragma once
// Views of SoundFonts as files the synthesiser's loader opens through its file callbacks. A view
// is named by a path below /dev/null, which no file can have, so that a loader without these
// callbacks never opens something else by that name. The synthesiser opens a view again when it
// loads samples on demand, so a view stays registered until its SoundFont is unloaded.
#include "platform/soundfontview.h"

#include <QByteArray>
#include <QString>
#include <fluidsynth/types.h>

namespace platform::soundfontviewfiles
{

// The name under which the synthesiser opens the view of the file at path.
QByteArray add(const QString &path, SoundFontView view);
void remove(const QByteArray &name);

// The loader's file callbacks. open() gives null for a name that is not a registered view.
void *open(const char *name);
int read(void *buffer, fluid_long_long_t count, void *handle);
int seek(void *handle, fluid_long_long_t offset, int origin);
fluid_long_long_t tell(void *handle);
int close(void *handle);

} // namespace platform::soundfontviewfiles
