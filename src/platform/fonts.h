#pragma once
// Faces that the windows are designed with and that the system may lack: "Tahoma", regular and
// bold, from the wine fonts; loaded once for the run.
namespace platform
{

void loadWindowFonts();

} // namespace platform
