/*
 * Turns an author's mail and home page strings into two separate forms: captions for display, and
 * lower-case addresses to open. The check at the end accepts an address by scheme, after testing
 * its characters and escapes as a whole, and hands the rest to the mailbox or web test. Those
 * tests know only lower-case letters in names, so an address has to be lowered first. A caption
 * never passes, because its leading blank is refused.
 */
#include "AuthorAddress.h"

#include <algorithm>
#include <cctype>

namespace {
std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 0x7F.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool isLowerAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Printable ASCII that an address may carry as it is: no blank, no control
// character, none of the characters an address must escape.
bool isAddressChar(char c)
{
    static constexpr std::string_view Unsafe = "\"<>\\^`{|}";
    // Bytes above 0x7F fail whether char is signed or not: a negative value fails the first
    // comparison, a large one the second.
    return c > 0x20 && c < 0x7F && Unsafe.find(c) == std::string_view::npos;
}

// Every '%' starts an escape of two hex digits.
bool escapesAreWhole(std::string_view text)
{
    // In "%4" the index i + 2 equals the size, so the escape is refused before any read past the
    // end; "%41" passes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])))
            return false;
    }
    return true;
}

// A host name in lower case: labels of letters, digits and '-', joined by dots.
bool isHostName(std::string_view host)
{
    // The empty test must come first, since front() and back() are undefined on an empty view.
    if (host.empty() || host.front() == '.' || host.back() == '.'
        || host.find("..") != std::string_view::npos)
        return false;
    return std::all_of(host.begin(), host.end(),
                       [](char c) { return isLowerAlnum(c) || c == '-' || c == '.'; });
}

bool isMailbox(std::string_view mailbox)
{
    const std::size_t at = mailbox.find('@');
    // Exactly one '@' with something before it; an empty part after it is refused by isHostName.
    if (at == std::string_view::npos || at == 0 || mailbox.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view local = mailbox.substr(0, at);
    const bool plainLocal = std::all_of(local.begin(), local.end(), [](char c) {
        return isLowerAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
    });
    return plainLocal && isHostName(mailbox.substr(at + 1));
}

bool isWebAddress(std::string_view rest)
{
    // Without a path, query or fragment find_first_of gives npos, and min makes the whole rest the
    // authority. "a:80/x" gives "a:80", then port "80" and host "a".
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view host = rest.substr(0, authorityEnd);
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (port.empty() || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        host = host.substr(0, colon);
    }
    return isHostName(host);  // no user name: '@' is no host character
}
}  // namespace

std::string mailCaption(std::string_view email)
{
    std::string caption(1, ' ');
    caption.append(email);
    return caption;
}

std::string homePageCaption(std::string_view homePage)
{
    std::string caption(1, ' ');
    const std::size_t schemeEnd = homePage.find("://");
    if (schemeEnd != std::string_view::npos && schemeEnd > 0) {
        caption += static_cast<char>(std::toupper(static_cast<unsigned char>(homePage[0])));
        caption += lowerCase(homePage.substr(1, schemeEnd - 1));
        caption.append(homePage.substr(schemeEnd));
    } else {
        caption.append(homePage);
    }
    caption += ' ';
    return caption;
}

std::string mailAddress(std::string_view email)
{
    std::string address = "mailto:";
    address += lowerCase(email);
    return address;
}

std::string homePageAddress(std::string_view homePage)
{
    return lowerCase(homePage);
}

bool isOpenableAddress(std::string_view address)
{
    if (!std::all_of(address.begin(), address.end(), isAddressChar) || !escapesAreWhole(address))
        return false;
    constexpr std::string_view Mail = "mailto:", Web = "http://", SecureWeb = "https://";
    // substr shortens to what is there, so an address shorter than the scheme simply does not
    // match.
    if (address.substr(0, Mail.size()) == Mail)
        return isMailbox(address.substr(Mail.size()));  // no '?': no header fields
    if (address.substr(0, Web.size()) == Web)
        return isWebAddress(address.substr(Web.size()));
    if (address.substr(0, SecureWeb.size()) == SecureWeb)
        return isWebAddress(address.substr(SecureWeb.size()));
    return false;
}

std::string_view authorEmail()
{
    return AUTHOR_EMAIL;
}

std::string_view authorHomePage()
{
    return AUTHOR_HOME_PAGE;
}
