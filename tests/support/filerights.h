#pragma once
// A user without write rights on a folder, in a test that may run as root: while one of these
// lives, the calling thread keeps to the files' permissions (root's rights to override them are
// dropped from its effective set and given back at the end). For another user it changes nothing.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tmtest
{

class OwnFileRightsOnly
{
public:
    OwnFileRightsOnly()
    {
        m_saved = ::syscall(SYS_capget, &m_header, m_old) == 0;
        if (!m_saved)
            return;
        __user_cap_data_struct reduced[2] = {m_old[0], m_old[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        __user_cap_header_struct header = m_header;
        ::syscall(SYS_capset, &header, reduced);
    }
    ~OwnFileRightsOnly()
    {
        if (m_saved)
            ::syscall(SYS_capset, &m_header, m_old);
    }
    OwnFileRightsOnly(const OwnFileRightsOnly &) = delete;
    OwnFileRightsOnly &operator=(const OwnFileRightsOnly &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_old[2]{};
    bool m_saved = false;
};

} // namespace tmtest
