#!/usr/bin/env python3
"""Writes the gallery catalogue of the shipped pictures.

    tools/catalogue.py CONTENT_LIST CONTENT_DIR

Writes CONTENT_DIR/my_tags.xml (the gallery pages) and CONTENT_DIR/my_data.xml (every picture of
CONTENT_LIST), each whole through a temporary file. Prints one "collection name colour" line per
picture so the caller can render its previews on the same background the catalogue gives it.
"""
import os
import sys
from xml.sax.saxutils import quoteattr, escape

# Key title, collection id, titles in English, Russian, Spanish and Portuguese. The user's own
# gallery and the community page hold no shipped pictures; their ids stay clear of the themes.
PAGES = [
    ("my", 100, "My Pictures", "Мои рисунки", "Mis dibujos", "Meus desenhos"),
    ("community", 101, "Community", "Сообщество", "Comunidad", "Comunidade"),
    ("animals", 1, "Animals", "Животные", "Animales", "Animais"),
    ("food", 2, "Food", "Еда", "Comida", "Comida"),
    ("nature", 3, "Nature", "Природа", "Naturaleza", "Natureza"),
    ("buildings", 4, "Buildings", "Здания", "Edificios", "Edifícios"),
    ("transport", 5, "Transport", "Транспорт", "Transporte", "Transporte"),
    ("people", 6, "People & Things", "Люди и вещи", "Personas y cosas", "Pessoas e coisas"),
]
MAIN_PAGE = "animals"

# Light backgrounds per theme: the drawings leave the canvas around them empty.
BACKGROUNDS = {1: "#FFF4E0", 2: "#FFEEF0", 3: "#EAF6E4", 4: "#EEF1FA", 5: "#E6F3FB", 6: "#F3EDFB"}

# Pictures that a second page lists too, after that page's own pictures.
SECOND_PAGES = {
    "butterfly_color": "nature",
    "strawberry_color": "nature",
    "snowman_color": "people",
    "teddy_color": "animals",
}
# Marked new in the gallery.
NEW = {"rocket_color", "mermaid_color", "rainbow_color"}
# Pictures per collection that come from the content host rather than inside the app: the last
# ones of each theme.
ONLINE_PER_COLLECTION = 2


def read_list(path):
    pictures = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if len(fields) < 2 or not fields[0].isdigit():
                sys.exit(f"catalogue: {path}:{number}: expected 'collection name code'")
            pictures.append((int(fields[0]), fields[1]))
    return pictures


def write_whole(path, text):
    temp = path + ".tmp"
    with open(temp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(temp, path)


def b(value):
    return "true" if value else "false"


def tags_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<tags>"]
    for title, cid, en, ru, es, pt in PAGES:
        lines.append(
            f"  <tag en={quoteattr(en)} ru={quoteattr(ru)} es={quoteattr(es)} pt={quoteattr(pt)} "
            f'categoryId="{cid}" main="{b(title == MAIN_PAGE)}">{escape(title)}</tag>'
        )
    lines.append("</tags>")
    return "\n".join(lines) + "\n"


def data_xml(pictures, content_dir):
    page_of = {cid: title for title, cid, *_ in PAGES}
    counts = {}
    for cid, _ in pictures:
        counts[cid] = counts.get(cid, 0) + 1
    extra_order = {}
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<data>"]
    manifest = []
    index_in = {}
    for cid, name in pictures:
        if cid not in page_of or cid not in BACKGROUNDS:
            sys.exit(f"catalogue: picture {cid}/{name} has no theme page")
        asset = os.path.join(content_dir, str(cid), name + ".asset")
        if not os.path.isfile(asset):
            sys.exit(f"catalogue: {asset} is missing (run tools/import-content.sh)")
        i = index_in.get(cid, 0)
        index_in[cid] = i + 1
        front = os.path.isfile(os.path.join(content_dir, str(cid), name + "_raster_front.png"))
        kind = "Ads" if i % 3 == 1 else "Free"
        online = i >= counts[cid] - ONLINE_PER_COLLECTION
        colour = BACKGROUNDS[cid]
        tags = [(page_of[cid], i)]
        if name in SECOND_PAGES:
            page = SECOND_PAGES[name]
            order = 100 + extra_order.get(page, 0)
            extra_order[page] = extra_order.get(page, 0) + 1
            tags.append((page, order))
        lines.append(
            f'  <picture name={quoteattr(name)} category="{cid}" type="{kind}" online="{b(online)}" '
            f'offset="0" back="false" raster_back="false" raster_front="{b(front)}" color32="{colour}" '
            f'new="{b(name in NEW)}" special="false">'
        )
        lines.append("    <tags>")
        for page, order in tags:
            lines.append(f'      <tag name={quoteattr(page)} order="{order}" />')
        lines.append("    </tags>")
        lines.append("  </picture>")
        manifest.append(f"{cid} {name} {colour}")
    lines.append("</data>")
    return "\n".join(lines) + "\n", manifest


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: tools/catalogue.py CONTENT_LIST CONTENT_DIR")
    content_list, content_dir = sys.argv[1], sys.argv[2]
    pictures = read_list(content_list)
    if not pictures:
        sys.exit(f"catalogue: {content_list} lists no pictures")
    data, manifest = data_xml(pictures, content_dir)
    write_whole(os.path.join(content_dir, "my_tags.xml"), tags_xml())
    write_whole(os.path.join(content_dir, "my_data.xml"), data)
    print("\n".join(manifest))


if __name__ == "__main__":
    main()
