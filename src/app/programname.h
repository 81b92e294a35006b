#pragma once
// The running program's name for the desktop (the toolkit and the session manager use it), one
// rule for both programs: no display name. The toolkit would append a display name to the title
// of every window that does not end with it ("Choose Icon to add — ..."), and every title the
// programs show is their window's own text.
class QString;

namespace app
{

// `name`: the program's command name.
void nameProgram(const QString &name);

} // namespace app
