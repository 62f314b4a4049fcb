#include "upload/server_address.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

// The addresses a user types into "Upload to" or --to: each scheme with its own
// default port, the site's folder, and the refusals, a password in the address above all.
TEST(ServerAddressTest, SplitsAnAddressOrSaysWhyNot) {
  struct Case {
    std::string text;
    std::variant<ServerAddress, std::string> expected;
  };
  const Case cases[] = {
      {"sftp://ann@example.org/var/www", ServerAddress{ServerScheme::kSftp, "ann", "example.org", 22, "/var/www"}},
      {"ftps://ann@example.org/~/site/", ServerAddress{ServerScheme::kFtps, "ann", "example.org", 21, "/~/site"}},
      {"ftp://ann@example.org", ServerAddress{ServerScheme::kFtp, "ann", "example.org", 21, "/"}},
      {"ftps://a.b@c@example.org:2121/", ServerAddress{ServerScheme::kFtps, "a.b@c", "example.org", 2121, "/"}},
      {"sftp://ann@[::1]:2222/www", ServerAddress{ServerScheme::kSftp, "ann", "::1", 2222, "/www"}},
      {"ftps://ann:s3cret@example.org/",
       std::string("the address holds a password after the user name: leave it out, it is asked for when the upload starts")},
      {"http://ann@example.org/", std::string("\"http://ann@example.org/\" is no sftp://, ftps:// or ftp:// address")},
      {"ftp://example.org/", std::string("\"ftp://example.org/\" names no user (ftp://USER@HOST/PATH)")},
      {"sftp://ann@/www", std::string("\"sftp://ann@/www\" names no host")},
      {"ftps://ann@example.org:/", std::string("\"\" is no port number")},
      {"ftps://ann@example.org:99999/", std::string("\"99999\" is no port number")},
      {"ftps://ann@example.org:+21/", std::string("\"+21\" is no port number")},
      {"sftp://ann@[::1/", std::string("\"sftp://ann@[::1/\" names no host")},
      {"ftp://ann@example.org/a\r\nDELE b", std::string("\"ftp://ann@example.org/a\r\nDELE b\" holds a line end")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseServerAddress(c.text), c.expected) << c.text;
  }
  EXPECT_TRUE(IsServerAddress("ftps://x"));
  EXPECT_FALSE(IsServerAddress("/srv/www/ftp://x"));
}

}  // namespace
}  // namespace quorvale
