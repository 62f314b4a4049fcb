#!/usr/bin/env bash
# quorvale-cli upload against a real FTP server, pure-ftpd on 127.0.0.1 (local_ftpd.sh),
# in one of two modes (each a test of its own: a TLS data connection costs the server
# about half a second).
#   ftps: a certificate the system does not trust is refused, and so are a wrong
#         password and a password in the address; the first upload sends the site,
#         the second nothing.
#   ftp:  refused without --allow-plain-ftp, warned about with it; removed albums'
#         files and their emptied folders go, a file put there by hand stays.
# No file the program wrote holds the password.
set -u
mode="$1"
cli="$2"
make_project="$3"
source "$(dirname "${BASH_SOURCE[0]}")/expect.sh"
source "$(dirname "${BASH_SOURCE[0]}")/local_ftpd.sh"
ftpd_require
cd "$work"

export HOME="$work/home"
mkdir -p "$HOME" site pictures
password="pw-$RANDOM-$RANDOM"
ftpd_setup tester "$password" "$work/server"
trap 'ftpd_stop; rm -rf "$work"' EXIT
ftpd_start
unset QUORVALE_UPLOAD_CA_FILE
export QUORVALE_UPLOAD_PASSWORD="$password"

printf 'boat' > pictures/boat.jpg
printf 'rose' > pictures/rose.jpg
printf 'sand' > pictures/sand.jpg
mkdir viewer && "$make_project" --viewer-files viewer
"$make_project" holiday.qs1 "$work/site" --album "Lake" "$work/pictures/boat.jpg" --album "Garden" "$work/pictures/rose.jpg" \
  --album "Beach" "$work/pictures/sand.jpg"
"$cli" generate holiday.qs1 --viewer-source viewer > /dev/null 2>&1
expect "generate" 0 $?
files=$(($(wc -l < site/PhotoAlbum/site.manifest) - 1))
if [ "$mode" = ftps ]; then
  ftps="ftps://tester@127.0.0.1:$ftpd_port/"
  "$cli" upload holiday.qs1 --to "$ftps" > out.txt 2>&1
  expect "untrusted certificate" 2 $?
  grep -q "the certificate of 127.0.0.1 is not one this computer trusts" out.txt || fail "untrusted certificate: $(cat out.txt)"
  [ -z "$(ls server)" ] || fail "untrusted certificate: something was uploaded"

  export QUORVALE_UPLOAD_CA_FILE="$work/ca.pem"
  QUORVALE_UPLOAD_PASSWORD=wrong "$cli" upload holiday.qs1 --to "$ftps" > out.txt 2>&1
  expect "wrong password" 2 $?
  grep -q "127.0.0.1 refused to sign in tester: wrong user name or password" out.txt || fail "wrong password: $(cat out.txt)"

  "$cli" upload holiday.qs1 --to "ftps://tester:$password@127.0.0.1:$ftpd_port/" > out.txt 2>&1
  expect "password in the address" 2 $?
  grep -q "the address holds a password" out.txt || fail "password in the address: $(cat out.txt)"

  "$cli" upload holiday.qs1 --to "$ftps" > out.txt 2>&1
  expect "first FTPS upload" 0 $?
  grep -q "^Upload completed .*: $files uploaded, 0 unchanged" out.txt || fail "first FTPS upload: $(cat out.txt)"
  cmp -s site/PhotoAlbum.htm server/PhotoAlbum.htm || fail "first FTPS upload: the home page differs"
  cmp -s pictures/rose.jpg server/PhotoAlbum/images/album-1/rose.jpg || fail "first FTPS upload: a picture differs"
  [ -z "$(find server -name '*.quorvale-part')" ] || fail "first FTPS upload: temporary files left"

  "$cli" upload holiday.qs1 --to "$ftps" > out.txt 2>&1
  expect "second FTPS upload" 0 $?
  grep -q ": 0 uploaded, $files unchanged" out.txt || fail "second FTPS upload: $(tail -1 out.txt)"
else
  ftp="ftp://tester@127.0.0.1:$ftpd_port/"
  "$cli" upload holiday.qs1 --to "$ftp" > out.txt 2>&1
  expect "plain FTP refused" 2 $?
  grep -q -- "--allow-plain-ftp" out.txt || fail "plain FTP refused: $(cat out.txt)"
  [ -z "$(ls server)" ] || fail "plain FTP refused: something was uploaded"

  "$cli" upload holiday.qs1 --to "$ftp" --allow-plain-ftp > out.txt 2> err.txt
  expect "plain FTP" 0 $?
  grep -q "^WARNING: ftp:// sends the password and every file unencrypted" err.txt || fail "plain FTP: no warning: $(cat err.txt)"
  grep -q "^Upload completed .*: $files uploaded, 0 unchanged" out.txt || fail "plain FTP: $(cat out.txt)"
  cmp -s pictures/rose.jpg server/PhotoAlbum/images/album-1/rose.jpg || fail "plain FTP: a picture differs"

  # The Garden and Beach albums leave the site; a file of the owner's sits among the
  # beach's pictures and keeps their folder.
  printf 'mine' > notes.txt && cp notes.txt server/PhotoAlbum/images/album-2/notes.txt
  "$make_project" holiday.qs1 "$work/site" --album "Lake" "$work/pictures/boat.jpg"
  "$cli" generate holiday.qs1 --viewer-source viewer > /dev/null 2>&1
  "$cli" upload holiday.qs1 --to "$ftp" --allow-plain-ftp > out.txt 2> err.txt
  expect "albums removed" 0 $?
  grep -q " unchanged, 6 deleted, 0 kept, 0 ERRORS" out.txt || fail "albums removed: $(tail -1 out.txt)"
  [ ! -e server/PhotoAlbum/images/album-1 ] || fail "albums removed: an emptied folder is left"
  cmp -s notes.txt server/PhotoAlbum/images/album-2/notes.txt || fail "albums removed: the file put there by hand is gone"
fi

grep -rlF -- "$password" site "$HOME" server > leaks.txt
[ ! -s leaks.txt ] || fail "the password is in: $(cat leaks.txt)"
finish
