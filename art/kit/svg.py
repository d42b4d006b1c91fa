"""SVG text: gradients, clips and the document round a drawing."""
import hashlib
import re

_definitions = {}


def define(tag, attributes, content):
    """Registers a gradient or a clip under a name made from its text, and returns the reference to it."""
    name = "d" + hashlib.blake2s(f"{tag}{attributes}{content}".encode(), digest_size=6).hexdigest()
    _definitions[name] = f'<{tag} id="{name}" {attributes}>{content}</{tag}>'
    return f"url(#{name})"


def gradient(tag, attributes, stops):
    """Stops are (offset, colour) or (offset, colour, opacity)."""
    return define(tag, attributes, "".join(
        '<stop offset="%.3f" stop-color="%s" stop-opacity="%s"/>' % (*stop, 1)[:3] for stop in stops))


def spelled_out(colour):
    """The text of a gradient, given the reference to it. A plain colour is returned as it is."""
    return _definitions[colour[5:-1]] if colour.startswith("url") else colour


def document(markup, left, top, width, height):
    """A whole SVG file that shows that box of the markup, one pixel to the unit."""
    used = "".join(_definitions[name] for name in sorted(set(re.findall(r"url\(#(\w+)\)", markup))))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{left} {top} {width} {height}" '
            f'width="{width}" height="{height}" stroke-linejoin="round" stroke-linecap="round" '
            f'font-family="Dosis" font-weight="800" text-anchor="middle"><defs>{used}</defs>{markup}</svg>')
