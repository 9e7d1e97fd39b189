// The author's addresses: captions, the addresses the links open, and which
// addresses may be handed to the desktop at all.
#include "AuthorAddress.h"
#include "Check.h"

#include <string>

// Two table-driven tests pin down the address functions. The first feeds an e-mail address and a
// home page through the caption and link builders, then passes the built links to
// isOpenableAddress, so builders and filter are checked together. The second gives
// isOpenableAddress finished strings directly, covering the refusals and character limits that the
// builders' rows don't reach. Each table is local to its test and no state is carried between
// rows, so a new case needs only a new row.
TEST_CASE("captions and links")
{
    struct Row {
        std::string name;
        // The first two strings are inputs and the other four are expected results. Rows fill them
        // by position, and as all are strings, two swapped values would still compile.
        std::string email, homePage, mailCaption, homeCaption, mailLink, homeLink;
    };
    const Row rows[] = {
        {"mixed case", "Bortomir@Nordelsk.example", "Http://www.Bortomir.example/", " Bortomir@Nordelsk.example",
         " Http://www.Bortomir.example/ ", "mailto:bortomir@nordelsk.example", "http://www.bortomir.example/"},
        {"lower-case scheme", "a@b.example", "http://b.example/", " a@b.example", " Http://b.example/ ",
         "mailto:a@b.example", "http://b.example/"},
        {"secure, upper-case scheme", "A@B.example", "HTTPS://B.example/Page", " A@B.example",
         " Https://B.example/Page ", "mailto:a@b.example", "https://b.example/page"},
        {"a one-letter scheme", "a@b.example", "h://b.example/", " a@b.example", " H://b.example/ ",
         "mailto:a@b.example", "h://b.example/"},
        {"an empty scheme", "a@b.example", "://B.example", " a@b.example", " ://B.example ", "mailto:a@b.example",
         "://b.example"},
        {"no scheme: the caption as it is", "a@b.example", "www.B.example", " a@b.example", " www.B.example ",
         "mailto:a@b.example", "www.b.example"},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        CHECK(mailCaption(row.email) == row.mailCaption);
        CHECK(homePageCaption(row.homePage) == row.homeCaption);
        CHECK(mailAddress(row.email) == row.mailLink);
        // The link is lower-cased throughout, path included, so "/Page" becomes "/page".
        CHECK(homePageAddress(row.homePage) == row.homeLink);
        CHECK(isOpenableAddress(mailAddress(row.email)));
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a prefix test. It reads the expected link, not the computed one, so the expectation
        // doesn't depend on the function under test.
        const bool web = row.homeLink.rfind("http://", 0) == 0 || row.homeLink.rfind("https://", 0) == 0;
        CHECK(isOpenableAddress(homePageAddress(row.homePage)) == web);
    }
}

TEST_CASE("openable addresses")
{
    struct Row {
        std::string name;
        std::string address;
        bool openable;
    };
    // Many rows come in pairs around a limit. '!' (0x21) and '~' (0x7E) pass while space (0x20)
    // and 0x7F fail; "%41" passes while "%4g" and the cut-short "%4" fail. Mail is stricter than
    // web: '?', '#', '/' and '=' pass in a web address but are refused after "mailto:".
    const Row rows[] = {
        {"mail", "mailto:bortomir@nordelsk.example", true},
        {"web", "http://www.bortomir.example/", true},
        {"secure web", "https://bortomir.example/page", true},
        {"empty", "", false},
        {"file", "file:///etc/passwd", false},
        {"javascript", "javascript:alert(1)", false},
        {"no scheme", "www.bortomir.example", false},
        {"mixed-case scheme", "HTTP://bortomir.example/", false},
        {"mixed-case mailto", "MailTo:a@b.example", false},
        {"embedded space", "http://bortomir.example/a b", false},
        {"embedded newline", "http://bortomir.example/\n--flag", false},
        {"leading space", " http://bortomir.example/", false},
        {"mail with an attachment header", "mailto:a@b.example?attach=/etc/passwd", false},
        {"mail without a domain", "mailto:bortomir@", false},
        {"web without a host", "http:///path", false},
        {"web with credentials", "http://user:pw@bortomir.example/", false},
        {"non-ASCII", "http://бортомир.example/", false},
        {"web with a port and query", "http://b.example:8080/a?b=c#d", true},
        {"web with an empty port", "http://b.example:/", false},
        {"web with a quote", "http://b.example/\"x", false},
        {"web with a backslash", "http://b.example/a\\b", false},
        {"web with a pipe", "http://b.example/a|b", false},
        {"web with a backslash after the host", "http://b.example\\@evil.example/", false},
        {"broken escape", "http://b.example/%zz", false},
        {"whole escape", "http://b.example/%41", true},
        {"mail with two at signs", "mailto:a@b@c.example", false},
        {"mail with a fragment", "mailto:a@b.example#x", false},
        {"mail to a bare at sign", "mailto:@b.example", false},
        // The edges of each kind of character an address may hold.
        {"every character a mailbox may have", "mailto:a.z_0%259+-@z9-0.example", true},
        {"mail with each other sign", "mailto:a!b@c.example", false},
        {"mail with a comma", "mailto:a,b@c.example", false},
        {"mail with a slash", "mailto:a/b@c.example", false},
        {"mail with an equals sign", "mailto:a=b@c.example", false},
        {"mail with a star", "mailto:a*b@c.example", false},
        {"mail with two at signs together", "mailto:a@@b.example", false},
        {"hex digits at the ends of their ranges", "http://b.example/%09%90%af%fa%AF%FA", true},
        {"an escape's second digit broken", "http://b.example/%4z", false},
        {"an escape's first digit broken", "http://b.example/%z4", false},
        {"escapes just past the hex letters", "http://b.example/%4g", false},
        {"an upper-case escape just past F", "http://b.example/%4G", false},
        {"an escape cut short", "http://b.example/%4", false},
        {"the first printable character", "http://b.example/!", true},
        {"the last printable character", "http://b.example/~", true},
        {"the delete character", "http://b.example/\x7f", false},
        {"host letters and digits at their ends", "http://z9.a0.example/", true},
        {"a host ending in a dot", "http://b.example./", false},
        {"a host starting with a dot", "http://.b.example/", false},
        {"a host with two dots together", "http://b..example/", false},
        {"a host with an underscore", "http://b_c.example/", false},
        {"port digits at their ends", "http://b.example:90/", true},
        {"a port with a letter", "http://b.example:8a/", false},
        {"a secure web address without a host", "https:///path", false},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        // Comparing for equality catches errors both ways, an address wrongly let through as well
        // as one wrongly refused.
        CHECK(isOpenableAddress(row.address) == row.openable);
    }
}
