#!/usr/bin/env bash
# Builds the gallery catalogue of the shipped pictures in assets/content/: "my_tags.xml",
# "my_data.xml", the gallery previews (Previews/<cid>/<name>.png) and colouring previews
# (ColoringPreviews/<cid>/<name>.png) of the uncoloured pictures, and "content_catalog.json"
# listing every file with its size and hash. Run after tools/import-content.sh; safe to run again.
#
#   tools/build-catalogue.sh
#   TINTORA_STUDIO=path/to/tintora-studio tools/build-catalogue.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
content="$root/assets/content"
gallery_size=256
coloring_size=512

if [ $# -ne 0 ]; then
  echo "usage: tools/build-catalogue.sh" >&2
  exit 2
fi

studio="${TINTORA_STUDIO:-}"
if [ -z "$studio" ]; then
  build="$root/build/release"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINTORA_TESTS=OFF -DTINTORA_BENCH=OFF >/dev/null
  cmake --build "$build" --target tintora-studio
  studio="$build/bin/tintora-studio"
fi

manifest="$(python3 "$root/tools/catalogue.py" "$root/tools/content-list.txt" "$content")"

# Rendered aside and swapped in whole, so previews of dropped pictures go and a failed render
# leaves the old ones in place.
fresh="$(mktemp -d "$content/.previews.XXXXXX")"
trap 'rm -rf "$fresh"' EXIT
while read -r cid name colour; do
  asset="$content/$cid/$name.asset"
  "$studio" render "$asset" "$fresh/Previews/$cid/$name.png" --size "$gallery_size" --colors white --background "$colour" >/dev/null
  "$studio" render "$asset" "$fresh/ColoringPreviews/$cid/$name.png" --size "$coloring_size" --colors white --background "$colour" >/dev/null
done <<< "$manifest"
for folder in Previews ColoringPreviews; do
  rm -rf "$content/$folder"
  mv "$fresh/$folder" "$content/$folder"
done

rm -rf "$fresh"
"$studio" catalog "$content"
echo "build-catalogue: $(wc -l <<< "$manifest") pictures"
