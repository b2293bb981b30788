#!/usr/bin/env bash
# Imports the shipped pictures (tools/content-list.txt) from the openmoji package into
# assets/content/<collection>/: "<name>.asset" and "<name>_raster_front.png" for each.
# Safe to run again; the outputs are committed, so the app never downloads them at run time.
#
#   tools/import-content.sh              build tintora-studio (release) and import everything
#   TINTORA_STUDIO=path/to/tintora-studio tools/import-content.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
list="$root/tools/content-list.txt"
work="$root/build/content"          # gitignored: the npm package and the staged SVGs
openmoji_version="17.0.0"
package="$work/npm/node_modules/openmoji"

if ! command -v npm >/dev/null; then
  echo "import-content: npm is missing (apt-get install npm)" >&2
  exit 1
fi
if [ ! -f "$package/package.json" ] || ! grep -q "\"version\": \"$openmoji_version\"" "$package/package.json"; then
  echo "import-content: installing openmoji $openmoji_version with npm"
  mkdir -p "$work/npm"
  npm install --prefix "$work/npm" --no-save --no-audit --no-fund --loglevel=error "openmoji@$openmoji_version"
fi

studio="${TINTORA_STUDIO:-}"
if [ -z "$studio" ]; then
  build="$root/build/release"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINTORA_TESTS=OFF -DTINTORA_BENCH=OFF >/dev/null
  cmake --build "$build" --target tintora-studio
  studio="$build/bin/tintora-studio"
fi

# Stage one folder of SVGs per collection, named as the pictures are, then import each folder.
rm -rf "$work/svg"
collections=()
while read -r cid name code _; do
  case "$cid" in ""|\#*) continue ;; esac
  src="$package/color/svg/$code.svg"
  if [ ! -f "$src" ]; then
    echo "import-content: openmoji has no $code.svg (picture $cid/$name)" >&2
    exit 1
  fi
  mkdir -p "$work/svg/$cid"
  cp "$src" "$work/svg/$cid/$name.svg"
  case " ${collections[*]-} " in *" $cid "*) ;; *) collections+=("$cid") ;; esac
done < "$list"

for cid in "${collections[@]}"; do
  # Collection folders hold other content too (previews, backgrounds): only our outputs are
  # written, and a picture dropped from the list is removed by hand.
  "$studio" import-dir "$work/svg/$cid" "$root/assets/content/$cid"
done
echo "import-content: done"
