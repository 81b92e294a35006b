#pragma once
// Where the program's users find it: the home page opened by the tips and about boxes, and the
// support mailbox of the e-mail command.

namespace app
{

inline constexpr char kWebSiteAddress[] = "https://tallymoor.example";
inline constexpr char kSupportMailAddress[] = "suporte@tallymoor.example";

} // namespace app
