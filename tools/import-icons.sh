#!/usr/bin/env bash
# Draws the UI icons listed in tools/icons-list.txt from Tabler Icons: for each line it writes
# assets/ui/<area>/<name>.svg (the set's icon in the listed colour and size) and rasterises it
# to the .png beside it, which is what the app loads. The inputs are the Tabler SVGs kept in
# tools/icons-src/{outline,filled}/<icon>.svg, so an import needs no network; --refresh first
# copies them afresh from the @tabler/icons npm package. Safe to run again; the outputs are
# committed.
#
#   tools/import-icons.sh              draw every listed icon
#   tools/import-icons.sh --refresh    the same, after refreshing tools/icons-src with npm
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
list="$root/tools/icons-list.txt"
sources="$root/tools/icons-src"
work="$root/build/icons"            # gitignored: the npm package
tabler_version="3.57.0"
package="$work/npm/node_modules/@tabler/icons"

refresh=0
for arg in "$@"; do
  case "$arg" in
    --refresh) refresh=1 ;;
    *) echo "usage: tools/import-icons.sh [--refresh]" >&2; exit 2 ;;
  esac
done

fail() { echo "import-icons: $*" >&2; exit 1; }

# The icons as "file icon colour size options..." lines, comments and blank lines left out.
icons() {
  while read -r file icon colour size rest; do
    case "$file" in ""|\#*) continue ;; esac
    echo "$file $icon $colour $size $rest"
  done < "$list"
}

# "check" -> "outline/check"; "filled/heart" stays.
source_of() {
  case "$1" in
    outline/*|filled/*) echo "$1" ;;
    */*) return 1 ;;
    *) echo "outline/$1" ;;
  esac
}

command -v rsvg-convert >/dev/null || fail "rsvg-convert is missing (scripts/setup installs librsvg2-bin)"

# Check the whole list before anything is written, so a bad line leaves the assets alone.
line=0
while read -r file icon colour size rest; do
  line=$((line + 1))
  case "$file" in
    [a-z]*/[a-z0-9_]*) ;;
    *) fail "\"$file\" is not <area>/<name>" ;;
  esac
  case "$file" in *..*|*/*/*) fail "\"$file\" is not <area>/<name>" ;; esac
  source_of "$icon" >/dev/null || fail "$file: \"$icon\" is neither <icon> nor filled/<icon>"
  case "$icon" in *..*|*[!a-z0-9/-]*) fail "$file: \"$icon\" is not a Tabler icon name" ;; esac
  [[ "$colour" =~ ^#[0-9A-Fa-f]{6}$ ]] || fail "$file: colour \"$colour\" is not #RRGGBB"
  [[ "$size" =~ ^(-|[1-9][0-9]{0,3})$ ]] || fail "$file: size \"$size\" is not a pixel count or -"
  for opt in $rest; do
    case "$opt" in
      stroke=*) [[ "${opt#*=}" =~ ^[0-9]+(\.[0-9]+)?$ ]] || fail "$file: bad $opt" ;;
      badge=*|tile=*) [[ "${opt#*=}" =~ ^#[0-9A-Fa-f]{6}$ ]] || fail "$file: bad $opt" ;;
      scale=*) [[ "${opt#*=}" =~ ^(0(\.[0-9]+)?|1(\.0+)?)$ ]] || fail "$file: bad $opt" ;;
      *) fail "$file: unknown option \"$opt\"" ;;
    esac
  done
done < <(icons)
[ "$line" -gt 0 ] || fail "tools/icons-list.txt lists no icons"

if [ "$refresh" = 1 ]; then
  command -v npm >/dev/null || fail "npm is missing (apt-get install npm)"
  if [ ! -f "$package/package.json" ] || ! grep -q "\"version\": \"$tabler_version\"" "$package/package.json"; then
    echo "import-icons: installing @tabler/icons $tabler_version with npm"
    mkdir -p "$work/npm"
    npm install --prefix "$work/npm" --no-save --no-audit --no-fund --loglevel=error "@tabler/icons@$tabler_version"
  fi
  # Built aside and swapped in whole, so a missing icon leaves the old sources in place.
  fresh="$sources.new"
  rm -rf "$fresh"
  mkdir -p "$fresh/outline" "$fresh/filled"
  cp "$package/LICENSE" "$fresh/LICENSE"
  while read -r file icon _; do
    rel="$(source_of "$icon")"
    if [ ! -f "$package/icons/$rel.svg" ]; then
      rm -rf "$fresh"
      fail "@tabler/icons $tabler_version has no icons/$rel.svg (icon $file)"
    fi
    cp "$package/icons/$rel.svg" "$fresh/$rel.svg"
  done < <(icons)
  rm -rf "$sources"
  mv "$fresh" "$sources"
  echo "import-icons: refreshed tools/icons-src from @tabler/icons $tabler_version"
fi

[ -f "$sources/LICENSE" ] || fail "tools/icons-src/LICENSE is missing (run with --refresh)"
while read -r file icon _; do
  rel="$(source_of "$icon")"
  [ -f "$sources/$rel.svg" ] || fail "tools/icons-src/$rel.svg is missing (run with --refresh)"
done < <(icons)
# A source no line uses would sit there unlicensed in our eyes and unnoticed: refuse it.
used="$(icons | while read -r _ icon _; do source_of "$icon"; done)"
while read -r svg; do
  rel="${svg#"$sources/"}"
  rel="${rel%.svg}"
  if ! grep -qxF "$rel" <<<"$used"; then
    fail "tools/icons-src/$rel.svg is not used in tools/icons-list.txt (remove it or list it)"
  fi
done < <(find "$sources" -name '*.svg' | sort)

# The width and height a PNG says it has, as "W H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

count=0
while read -r file icon colour size rest; do
  rel="$(source_of "$icon")"
  out="$root/assets/ui/$file"
  if [ "$size" = "-" ]; then
    [ -f "$out.png" ] || fail "$file: size \"-\" needs an existing $file.png"
    read -r w h < <(png_size "$out.png")
    [ "$w" = "$h" ] || fail "$file: $file.png is ${w}x${h}; give a size"
    size="$w"
  fi
  stroke="" badge="" tile="" scale=""
  for opt in $rest; do
    case "$opt" in
      stroke=*) stroke="${opt#*=}" ;;
      badge=*) badge="${opt#*=}" ;;
      tile=*) tile="${opt#*=}" ;;
      scale=*) scale="${opt#*=}" ;;
    esac
  done
  if [ -z "$scale" ]; then
    if [ -n "$badge" ]; then scale="0.56"; elif [ -n "$tile" ]; then scale="0.5"; else scale="1"; fi
  fi

  # Tabler writes one root <svg> whose attributes style the strokes, then plain shapes.
  text="$(tr '\n\t' '  ' < "$sources/$rel.svg")"
  head="$(sed -E 's/^[^<]*<svg([^>]*)>.*$/\1/' <<<"$text")"
  body="$(sed -E 's/^[^<]*<svg[^>]*>(.*)<\/svg>[[:space:]]*$/\1/' <<<"$text")"
  if [ "$head" = "$text" ] || [ "$body" = "$text" ]; then
    fail "tools/icons-src/$rel.svg is not a Tabler SVG"
  fi
  style="$(grep -oE '(^|[[:space:]])(fill|stroke|stroke-width|stroke-linecap|stroke-linejoin)="[^"]*"' <<<"$head" | sed -E 's/^[[:space:]]+//' | tr '\n' ' ')"
  if [ -n "$stroke" ]; then
    style="$(sed -E "s/stroke-width=\"[^\"]*\"/stroke-width=\"$stroke\"/" <<<"$style")"
  fi
  style="${style//currentColor/$colour}"
  body="${body//currentColor/$colour}"
  # Tabler's invisible 24x24 bounding path only pads the file; the rest is whitespace tidying.
  body="$(sed -E 's/>[[:space:]]+</></g; s/^[[:space:]]+//; s/[[:space:]]+$//; s/[[:space:]]+\/>/\/>/g; s/<path stroke="none" d="M0 0h24v24H0z" fill="none"\/>//' <<<"$body")"
  style="${style% }"

  {
    echo "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"$size\" height=\"$size\" viewBox=\"0 0 24 24\">"
    echo "<!-- Tabler Icons $tabler_version \"$rel\", MIT licence; drawn by tools/import-icons.sh -->"
    if [ -n "$badge" ]; then
      echo "<circle cx=\"12\" cy=\"12\" r=\"11\" fill=\"$badge\" stroke=\"#FFFFFF\" stroke-width=\"1.5\"/>"
    fi
    if [ -n "$tile" ]; then
      echo "<rect width=\"24\" height=\"24\" fill=\"$tile\"/>"
    fi
    if [ "$scale" = "1" ]; then
      echo "<g $style>$body</g>"
    else
      echo "<g transform=\"translate(12 12) scale($scale) translate(-12 -12)\" $style>$body</g>"
    fi
    echo "</svg>"
  } > "$tmp/icon.svg"
  rsvg-convert -w "$size" -h "$size" -f png -o "$tmp/icon.png" "$tmp/icon.svg"
  mkdir -p "$(dirname "$out")"
  mv "$tmp/icon.svg" "$out.svg"
  mv "$tmp/icon.png" "$out.png"
  count=$((count + 1))
done < <(icons)
echo "import-icons: drew $count icons from Tabler Icons $tabler_version"
