"""The park's pieces put together as plain pictures, for the illustrations that show them."""
from art.kit import iso, props
from art.kit.building import PAINTS
from art.kit.geometry import polar
from art.kit.palette import BLUE, CHOCOLATE, LEMON, MINT, RASPBERRY, VIOLET
from art.kit.ui import Art, tinted
from art.park.gingerbread_house import housebase, housetint
from art.rides import lollipop_wheel as ride


def house(paint):
    return Art().put(tinted(housetint(), PAINTS[paint])).put(housebase())


def wheel():
    x, y = ride.HUB
    art = Art().put(ride.wheelbase()).put(tinted(ride.rim(), PAINTS["raspberry"]), x, y)
    art.put(ride.rim_stripes(), x, y).put(ride.hub(), x, y)
    for i, angle in enumerate(ride.SPOKES):
        car = Art().put(tinted(ride.car_tint(), (LEMON, BLUE, MINT)[i % 3].base))
        car.put(ride.car_top((RASPBERRY, VIOLET)[i % 2], (CHOCOLATE, LEMON)[i % 2], i))
        dx, dy = polar(ride.RADIUS, angle)
        art.put(car, x + dx, y + dy)
    return art


def guest(shirt, look, **pose):
    art = iso.Art()
    props.visitor(art, (0, 0), shirt, look=look, **pose)
    return art
