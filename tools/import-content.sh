#!/usr/bin/env bash
# Imports the shipped pictures (tools/content-list.txt) into assets/content/<collection>/:
# "<name>.asset" and "<name>_raster_front.png" for each. The inputs are the openmoji SVGs kept
# in tools/content-src/<collection>/<name>.svg, so an import needs no network; --refresh first
# copies them afresh from the openmoji npm package. Safe to run again; the outputs are
# committed, so the app never downloads them at run time.
#
# With --prepare the pictures go through `tintora-studio prepare` instead: besides the assets and
# line art it writes each picture's numbers file and palette-info file beside its asset, its
# gallery preview (Previews/<collection>/<name>.png) and its record in assets/content/my_data.xml
# (records the catalogue already holds keep their marks and pages). Run tools/build-catalogue.sh
# afterwards as always, so the content catalogue lists the new files.
#
#   tools/import-content.sh              build tintora-studio (release) and import everything
#   tools/import-content.sh --refresh    the same, after refreshing tools/content-src with npm
#   tools/import-content.sh --prepare    import and prepare everything for colour by numbers
#   TINTORA_STUDIO=path/to/tintora-studio tools/import-content.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
list="$root/tools/content-list.txt"
sources="$root/tools/content-src"
work="$root/build/content"          # gitignored: the npm package
openmoji_version="17.0.0"
package="$work/npm/node_modules/openmoji"

refresh=0
prepare=0
for arg in "$@"; do
  case "$arg" in
    --refresh) refresh=1 ;;
    --prepare) prepare=1 ;;
    *) echo "usage: tools/import-content.sh [--refresh] [--prepare]" >&2; exit 2 ;;
  esac
done

# The pictures as "collection name code" lines, comments and blank lines left out.
pictures() {
  while read -r cid name code _; do
    case "$cid" in ""|\#*) continue ;; esac
    echo "$cid $name $code"
  done < "$list"
}

if [ "$refresh" = 1 ]; then
  if ! command -v npm >/dev/null; then
    echo "import-content: npm is missing (apt-get install npm)" >&2
    exit 1
  fi
  if [ ! -f "$package/package.json" ] || ! grep -q "\"version\": \"$openmoji_version\"" "$package/package.json"; then
    echo "import-content: installing openmoji $openmoji_version with npm"
    mkdir -p "$work/npm"
    npm install --prefix "$work/npm" --no-save --no-audit --no-fund --loglevel=error "openmoji@$openmoji_version"
  fi
  # Built aside and swapped in whole, so a missing picture leaves the old sources in place.
  fresh="$sources.new"
  rm -rf "$fresh"
  while read -r cid name code; do
    src="$package/color/svg/$code.svg"
    if [ ! -f "$src" ]; then
      echo "import-content: openmoji has no $code.svg (picture $cid/$name)" >&2
      rm -rf "$fresh"
      exit 1
    fi
    mkdir -p "$fresh/$cid"
    cp "$src" "$fresh/$cid/$name.svg"
  done < <(pictures)
  rm -rf "$sources"
  mv "$fresh" "$sources"
  echo "import-content: refreshed tools/content-src from openmoji $openmoji_version"
fi

collections=()
while read -r cid name code; do
  if [ ! -f "$sources/$cid/$name.svg" ]; then
    echo "import-content: tools/content-src/$cid/$name.svg is missing (run with --refresh)" >&2
    exit 1
  fi
  case " ${collections[*]-} " in *" $cid "*) ;; *) collections+=("$cid") ;; esac
done < <(pictures)
# import-dir takes every SVG of a folder: one left behind by a dropped picture would ship again.
while read -r svg; do
  rel="${svg#"$sources/"}"
  if ! pictures | awk -v want="$rel" '$1 "/" $2 ".svg" == want { found = 1 } END { exit !found }'; then
    echo "import-content: tools/content-src/$rel is not in tools/content-list.txt (remove it or list it)" >&2
    exit 1
  fi
done < <(find "$sources" -name '*.svg' | sort)

studio="${TINTORA_STUDIO:-}"
if [ -z "$studio" ]; then
  build="$root/build/release"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINTORA_TESTS=OFF -DTINTORA_BENCH=OFF >/dev/null
  cmake --build "$build" --target tintora-studio
  studio="$build/bin/tintora-studio"
fi

if [ "$prepare" = 1 ]; then
  "$studio" prepare "$sources" --catalogue "$root/assets/content/my_data.xml"
  echo "import-content: done"
  exit 0
fi

for cid in "${collections[@]}"; do
  # Collection folders hold other content too (previews, backgrounds): only our outputs are
  # written, and a picture dropped from the list is removed by hand.
  "$studio" import-dir "$sources/$cid" "$root/assets/content/$cid"
done
echo "import-content: done"
