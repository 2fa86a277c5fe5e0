#!/usr/bin/env python3
"""Writes the record report projects resources/reporty/zapisnica.zrp (with
Part VI, the signatures) and zapisnicaokr.zrp (without it).

The .zrp files are what the program reads and are kept in the repository;
this script is how they are laid out. Change the layout here and run
    python3 tools/reporty/record_projects.py
then renew the reference images (see docs/report-projects.md)."""

from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "resources" / "reporty"

STATE, HEADER, PRINT_A, PRINT_B, PRINT_IV = (f"RepDataConnection{i}" for i in range(1, 6))


def attrs(**values):
    parts = []
    for key, value in values.items():
        if value is None or value is False:
            continue
        if value is True:
            value = "true"
        if isinstance(value, float):
            value = f"{value:g}"
        parts.append(f"{key}={quoteattr(str(value))}")
    return " ".join(parts)


def text(x, y, w, h, content, size=10, bold=False, align=None, wrap=False):
    return f'<text {attrs(x=x, y=y, w=w, h=h, size=size, bold=bold, align=align, wrap=wrap)}>{escape(content)}</text>'


def field(x, y, w, h, connection, name, size=10, bold=False, align=None, wrap=False, ruled=True):
    return (f'<field {attrs(x=x, y=y, w=w, h=h, size=size, bold=bold, align=align, wrap=wrap)} '
            f'{attrs(connection=connection, name=name, blank="ruled" if ruled else None)}/>')


def line(x1, y1, x2, y2, width=None):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, width=width)}/>'


def frame(x, y, w, h, width=None):
    return f'<frame {attrs(x=x, y=y, w=w, h=h, width=width)}/>'


def page_number():
    return '<pagenumber x="10" y="282" w="190" h="6" size="9" align="center">strana %p z %n</pagenumber>'


def running_head():
    """The district on every page after the first, so loose sheets stay identified."""
    return [
        text(10, 9, 60, 5, "Zápisnica okrskovej volebnej komisie", size=8),
        text(75, 9, 22, 5, "Volebný obvod:", size=8), field(97, 9, 10, 5, STATE, "VOL_OBV", size=8, bold=True),
        text(108, 9, 10, 5, "Obec:", size=8), field(117, 9, 14, 5, STATE, "OBEC", size=8, bold=True),
        field(131, 9, 42, 5, STATE, "NAZOV_OBCE", size=8, bold=True, ruled=False),
        text(174, 9, 14, 5, "Okrsok:", size=8), field(188, 9, 12, 5, STATE, "VOL_OKRSOK", size=8, bold=True),
        line(10, 14.5, 200, 14.5, 0.2),
    ]


def votes_page(title, subtitle, connection, rows, check_names):
    """A vote part: four column pairs of candidate number and votes, one band
    per row of the print table, and the check number of each column under it."""
    items = running_head()
    items += [text(10, 19, 190, 7, title, size=12, bold=True), text(10, 26, 190, 5, subtitle, size=9)]
    top = 33
    head = 8
    band = 5
    region_top = top + head
    bottom = region_top + rows * band
    pair_w = 47.5
    for k in range(4):
        x = 10 + k * pair_w
        items += [
            text(x + 1, top + 1.5, 16, 5, "Číslo", size=8, bold=True, align="center"),
            text(x + 18, top + 1.5, 28, 5, "Počet hlasov", size=8, bold=True, align="center"),
            line(x + 17, top, x + 17, bottom, 0.15),
            line(x, top, x, bottom + 8, 0.4),
        ]
    items += [line(200, top, 200, bottom + 8, 0.4), line(10, top, 200, top, 0.4),
              line(10, region_top, 200, region_top, 0.4), line(10, bottom, 200, bottom, 0.4),
              line(10, bottom + 8, 200, bottom + 8, 0.4)]
    for k, name in enumerate(check_names):
        x = 10 + k * pair_w
        items += [text(x + 1, bottom + 1.8, 15, 5, "KČ" + name[2:], size=9, bold=True),
                  field(x + 16, bottom + 1.8, 30, 5, STATE, name, size=10, bold=True, align="right")]
    band_items = []
    for k in range(1, 5):
        x = (k - 1) * pair_w
        band_items += [
            field(x + 1, 0.6, 15, 4, connection, f"CISLO_K{k}", size=9, align="right", ruled=False),
            field(x + 19, 0.6, 26, 4, connection, f"POCET_HL{k}", size=9, bold=True, align="right", ruled=False),
        ]
    band_items.append(line(0, band, 190, band, 0.1))
    region = (f'<region x="10" y="{region_top:g}" w="190" h="{rows * band:g}" connection="{connection}">\n'
              f'      <band height="{band}">\n        ' + "\n        ".join(band_items) +
              "\n      </band>\n    </region>")
    return items, region, bottom + 8


def page_one():
    items = [
        text(10, 14, 190, 10, "ZÁPISNICA", size=20, bold=True, align="center"),
        text(10, 25, 190, 6, "okrskovej volebnej komisie o výsledku hlasovania vo volebnom okrsku", size=12,
             align="center"),
        text(10, 31, 190, 6, "vo voľbách do orgánov samosprávnych krajov", size=12, align="center"),
        text(10, 37, 190, 5, "(voľby do zastupiteľstva samosprávneho kraja a voľba predsedu samosprávneho kraja)",
             size=9, align="center"),
        text(15, 46, 45, 5, "Dátum konania volieb:", size=10),
        field(60, 46, 40, 5, HEADER, "DAT_KON", size=10, bold=True),

        text(10, 55, 190, 6, "I.  Identifikácia volebného okrsku", size=12, bold=True),
        frame(12, 62, 186, 30, 0.3),
        text(15, 64, 55, 5, "Volebný obvod:"), field(72, 64, 30, 5, STATE, "VOL_OBV", size=11, bold=True),
        text(15, 71, 55, 5, "Obec (kód a názov):"), field(72, 71, 22, 5, STATE, "OBEC", size=11, bold=True),
        field(95, 71, 100, 5, STATE, "NAZOV_OBCE", size=11, bold=True),
        text(15, 78, 55, 5, "Volebný okrsok č.:"), field(72, 78, 30, 5, STATE, "VOL_OKRSOK", size=11, bold=True),
        text(15, 85, 55, 5, "Kontrolné číslo KČ1:"), field(72, 85, 40, 5, STATE, "KC1", size=11, bold=True),

        text(10, 98, 190, 6, "II.  Výsledky hlasovania", size=12, bold=True),
    ]
    rows = [
        ("a)", "Počet oprávnených osôb zapísaných do zoznamu voličov vo volebnom okrsku", "POC_OPR_OS"),
        ("b)", "Počet voličov, ktorým boli vydané obálky", "VYD_OBAL"),
        ("c)", "Počet odovzdaných obálok", "ODOV_OBAL"),
        ("d)", "Počet platných hlasovacích lístkov odovzdaných pre voľby do zastupiteľstva", "PL_HL_ZAST"),
        ("e)", "Počet platných hlasovacích lístkov odovzdaných pre voľbu predsedu", "PL_HL_PRED"),
        ("", "Kontrolné číslo KČ2", "KC2"),
    ]
    top, step = 105, 9
    for i, (letter, label, name) in enumerate(rows):
        y = top + i * step
        bold = name == "KC2"
        items += [text(14, y + 2, 7, 5, letter), text(21, y + 2, 140, 5, label, bold=bold),
                  field(165, y + 2, 30, 5, STATE, name, size=11, bold=True, align="right"),
                  line(12, y, 198, y, 0.3)]
    bottom = top + len(rows) * step
    items += [line(12, bottom, 198, bottom, 0.3), line(12, top, 12, bottom, 0.3),
              line(162, top, 162, bottom, 0.3), line(198, top, 198, bottom, 0.3)]
    y = bottom + 10
    items += [
        text(15, y, 48, 5, "Čas začiatku hlasovania:"), field(64, y, 25, 5, HEADER, "CAS_ZACIAT", bold=True),
        text(100, y, 50, 5, "Čas ukončenia hlasovania:"), field(151, y, 25, 5, HEADER, "CAS_UKONCE", bold=True),
        text(15, y + 10, 33, 5, "Z celkového počtu"), field(48, y + 10, 10, 5, HEADER, "C_POC_CLEN", bold=True,
                                                               align="center"),
        text(60, y + 10, 55, 5, "členov komisie bolo prítomných"),
        field(114, y + 10, 10, 5, HEADER, "PRIT_CLENY", bold=True, align="center"),
        text(126, y + 10, 20, 5, "členov."),
        text(15, y + 20, 60, 5, "Ďalej boli prítomní:"),
        field(15, y + 26, 180, 24, HEADER, "DALEJ_BOLI", wrap=True),
        page_number(),
    ]
    return items


def summary_and_header(y):
    items = [text(10, y, 190, 6, "V.  Kontrolné čísla zápisnice", size=12, bold=True)]
    left = ["KC1", "KC2", "KC3A", "KC3B", "KC3C", "KC3D"]
    right = ["KC3E", "KC3F", "KC3G", "KC3H", "KC4"]
    top = y + 8
    for column, names in ((12, left), (107, right)):
        for i, name in enumerate(names):
            row_y = top + i * 6
            items += [text(column + 3, row_y + 0.8, 40, 5, "Kontrolné číslo KČ" + name[2:]),
                      field(column + 45, row_y + 0.8, 40, 5, STATE, name, size=10, bold=True, align="right"),
                      line(column, row_y + 6, column + 91, row_y + 6, 0.15)]
    y = top + 6 * 6 + 8
    items += [
        text(15, y, 40, 5, "Okolnosti:", bold=True),
        field(15, y + 6, 180, 24, HEADER, "OKOLNOSTI", wrap=True),
        text(15, y + 34, 35, 5, "Zápisnica obsahuje"),
        field(50, y + 34, 10, 5, HEADER, "POC_STRAN", bold=True, align="center"),
        text(62, y + 34, 20, 5, "strán."),
        text(15, y + 42, 70, 5, "Dátum a hodina vyhotovenia zápisnice:"),
        field(86, y + 42, 60, 5, HEADER, "DAT_HOD_PO", bold=True),
    ]
    return items, y + 50


def part_six():
    items = running_head()
    items += [
        text(10, 19, 190, 7, "VI.  Podpisy členov okrskovej volebnej komisie", size=12, bold=True),
        text(10, 27, 190, 10, "Správnosť údajov potvrdzujú členovia okrskovej volebnej komisie vlastnoručnými "
             "podpismi.", size=10, wrap=True),
    ]
    top = 38
    items += [text(13, top + 1.5, 36, 5, "Funkcia", size=9, bold=True),
              text(52, top + 1.5, 90, 5, "Meno a priezvisko", size=9, bold=True),
              text(145, top + 1.5, 50, 5, "Podpis", size=9, bold=True, align="center")]
    people = [("Predseda", "PRED_VOL_K"), ("Zapisovateľ", "ZAPISOVATE")]
    people += [(f"Člen {i}", f"CLEN{i:02d}") for i in range(1, 13)]
    step = 8.5
    first = top + 8
    for i, (role, name) in enumerate(people):
        y = first + i * step
        items += [text(13, y + 2.5, 36, 5, role), field(52, y + 2.5, 90, 5, HEADER, name, bold=True, ruled=False),
                  line(10, y, 200, y, 0.2)]
    bottom = first + len(people) * step
    items += [line(10, top, 200, top, 0.4), line(10, bottom, 200, bottom, 0.4)]
    for x in (10, 50, 143, 200):
        items.append(line(x, top, x, bottom, 0.3))
    y = bottom + 8
    items += [
        text(15, y, 100, 5, "Zápisnicu odmietol podpísať:", bold=True),
        field(15, y + 6, 180, 18, HEADER, "ZAP_ODMIET", wrap=True),
        text(15, y + 28, 100, 5, "Dôvody odmietnutia podpisu:", bold=True),
        field(15, y + 34, 180, 30, HEADER, "DOVOD_ODM", wrap=True),
        page_number(),
    ]
    return items


def page(items, region=None):
    body = "\n    ".join(items)
    if region:
        body += "\n    " + region
    return f"  <page>\n    {body}\n  </page>\n"


def project(with_part_six):
    pages = [page(page_one())]
    a_items, a_region, _ = votes_page(
        "III.A  Počet platných hlasov pre kandidátov na poslancov zastupiteľstva",
        "kandidáti s poradovým číslom 1 až 160; „-“ znamená žiadny hlas", PRINT_A, 40,
        ["KC3A", "KC3B", "KC3C", "KC3D"])
    pages.append(page(a_items + [page_number()], a_region))
    b_items, b_region, _ = votes_page(
        "III.B  Počet platných hlasov pre kandidátov na poslancov zastupiteľstva",
        "kandidáti s poradovým číslom 161 až 320; „-“ znamená žiadny hlas", PRINT_B, 40,
        ["KC3E", "KC3F", "KC3G", "KC3H"])
    pages.append(page(b_items + [page_number()], b_region))
    iv_items, iv_region, end = votes_page(
        "IV.  Počet platných hlasov pre kandidátov na predsedu samosprávneho kraja",
        "kandidáti s poradovým číslom 1 až 32; „-“ znamená žiadny hlas", PRINT_IV, 8, [])
    iv_items += [text(12, end - 6.2, 60, 5, "Kontrolné číslo KČ4", bold=True),
                 field(72, end - 6.2, 40, 5, STATE, "KC4", size=10, bold=True, align="right")]
    summary, _ = summary_and_header(end + 8)
    pages.append(page(iv_items + summary + [page_number()], iv_region))
    if with_part_six:
        pages.append(page(part_six()))
    title = "Zápisnica" if with_part_six else "Zápisnica (bez časti VI.)"
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            "<!-- Record of the count of one polling district. Laid out by tools/reporty/record_projects.py;\n"
            "     reads RepDataConnection1 (stav), 2 (table_zapisnica), 3-5 (TIIIA, TIIIB, TIV). -->\n"
            f'<report title="{title}" paper="A4" orientation="portrait">\n')
    return head + "".join(pages) + "</report>\n"


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "zapisnica.zrp").write_text(project(True), encoding="utf-8")
    (OUT / "zapisnicaokr.zrp").write_text(project(False), encoding="utf-8")


if __name__ == "__main__":
    main()
