"""The envelope and the cash voucher windows open on the selected contact and the company lines."""

from atspi_driver import journey, log, wait_until
import cardfile_files as cf


@journey
def main(env):
    s = cf.launch(env)
    app = s.app

    cf.press(app, "O mnie")
    company = ["Zakład Usług Żuraw", "ul. Polna 3", "00-950 Łódź", "NIP 123-456-78-90"]
    for k, text in enumerate(company[:3], start=1):
        app.edit("Moje dane %d" % k).set_text(text)
    app.edit("NIP").set_text(company[3])
    cf.press(app, "Akceptuj")

    cf.press(app, "Dodaj")
    app.answer_input("Definiowanie kontaktu", "Nowak")
    cf.wait_items(app, ["000 Nowak"])
    app.find("Lista kontaktów", "list").select("000 Nowak")
    contact = ["Anna Nowak", "Biuro Rachunkowe", "ul. Długa 5", "30-001 Kraków"]
    for name, text in zip(["imię i nazwisko", "instytucja", "ulica", "miejscowość"], contact):
        app.edit(name).set_text(text)

    cf.press(app, "Adresuj kopertę", window="Quorlin")
    envelope = app.window("Adresowanie kopert - profil domyślny")
    for k, text in enumerate(contact, start=1):
        envelope.find("Odbiorca %d" % k, "text").wait_text(text)
    for k, text in enumerate(company[:3], start=1):
        envelope.find("Nadawca %d" % k, "text").wait_text(text)
    log("envelope shows the contact and the sender lines")
    envelope.find("Koniec", "push button").click(mouse=True)
    app.answer("Pytanie", "Tak")
    wait_until(lambda: not envelope.showing, what="the envelope window to close")

    cf.press(app, "Dokument Kp", window="Quorlin")
    voucher = app.window("Dokument Kp")
    payer = contact[0] + " " + contact[1]
    wait_until(lambda: voucher.exists(payer, "label"), what="the payer line %r" % payer)
    for line in company:
        wait_until(lambda: voucher.exists(line, "label"), what="the issuer line %r" % line)
    log("voucher shows the payer and the issuer")
    cf.leave(voucher)

    cf.end_with_koniec(app)
