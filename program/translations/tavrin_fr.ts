<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>MessageDlg</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>tavrin</name>
    <message>
        <source>Cannot use the parallel port at %1 by direct port access: %2. Direct access needs root (CAP_SYS_RAWIO) and no Secure Boot lockdown; leave out --port-access=direct to use /dev/parport through group lp, or start with --simulate to use the built-in simulated sensor.</source>
        <translation>Impossible d’utiliser le port parallèle à l’adresse %1 par accès direct : %2. L’accès direct demande root (CAP_SYS_RAWIO) et pas de verrouillage Secure Boot ; omettez --port-access=direct pour passer par /dev/parport avec le groupe lp, ou démarrez avec --simulate pour utiliser le capteur simulé intégré.</translation>
    </message>
    <message>
        <source>Cannot use the parallel port %1: %2. %3, or start with --simulate to use the built-in simulated sensor.</source>
        <translation>Impossible d’utiliser le port parallèle %1 : %2. %3, ou démarrez avec --simulate pour utiliser le capteur simulé intégré.</translation>
    </message>
    <message>
        <source>at %1</source>
        <translation>à l’adresse %1</translation>
    </message>
    <message>
        <source>Add your user to group lp (sudo adduser $USER lp) and log in again</source>
        <translation>Ajoutez votre utilisateur au groupe lp (sudo adduser $USER lp) et reconnectez-vous</translation>
    </message>
    <message>
        <source>Load the ppdev module (sudo modprobe ppdev), see the ports found with --list-ports</source>
        <translation>Chargez le module ppdev (sudo modprobe ppdev), voyez les ports trouvés avec --list-ports</translation>
    </message>
    <message>
        <source>Check the device</source>
        <translation>Vérifiez le périphérique</translation>
    </message>
    <message>
        <source>the kernel lists no parallel port at this address</source>
        <translation>le noyau ne connaît aucun port parallèle à cette adresse</translation>
    </message>
    <message>
        <source>%1; the port could not be claimed</source>
        <translation>%1 ; le port n’a pas pu être réservé</translation>
    </message>
    <message>
        <source>Close the program or driver that holds it (the printer driver: sudo rmmod lp)</source>
        <translation>Fermez le programme ou le pilote qui le tient (le pilote d’imprimante : sudo rmmod lp)</translation>
    </message>
    <message>
        <source>Cannot read the converter on the SPI bus at %1: %2. %3, or start with --simulate to use the built-in simulated sensor.</source>
        <translation>Impossible de lire le convertisseur sur le bus SPI %1 : %2. %3, ou démarrez avec --simulate pour utiliser le capteur simulé intégré.</translation>
    </message>
    <message>
        <source>Give the device to a group of yours with a udev rule</source>
        <translation>Donnez le périphérique à l’un de vos groupes par une règle udev</translation>
    </message>
    <message>
        <source>Add your user to group %1 (sudo adduser $USER %1) and log in again</source>
        <translation>Ajoutez votre utilisateur au groupe %1 (sudo adduser $USER %1) et reconnectez-vous</translation>
    </message>
    <message>
        <source>Turn the SPI bus on (on a Raspberry Pi: dtparam=spi=on in config.txt, then reboot) or load the spidev module, see the devices found with --list-ports</source>
        <translation>Activez le bus SPI (sur un Raspberry Pi : dtparam=spi=on dans config.txt, puis redémarrez) ou chargez le module spidev, voyez les périphériques trouvés avec --list-ports</translation>
    </message>
    <message>
        <source>the transfer failed: %1</source>
        <translation>le transfert a échoué : %1</translation>
    </message>
    <message>
        <source>its DOUT line reads high where the converter sends zeros (stuck high, not connected, or no converter there)</source>
        <translation>sa ligne DOUT reste haute là où le convertisseur envoie des zéros (bloquée à l’état haut, non connectée, ou pas de convertisseur)</translation>
    </message>
    <message>
        <source>Check the wiring of DOUT to MISO and of chip select (README)</source>
        <translation>Vérifiez le câblage de DOUT vers MISO et de la sélection de puce (README)</translation>
    </message>
    <message>
        <source>mode 0</source>
        <translation>le mode 0</translation>
    </message>
    <message>
        <source>8-bit words</source>
        <translation>les mots de 8 bits</translation>
    </message>
    <message>
        <source>the clock</source>
        <translation>l’horloge</translation>
    </message>
    <message>
        <source>the bus refuses %1: %2</source>
        <translation>le bus refuse %1 : %2</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>opération non permise</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>aucun fichier ou dossier de ce nom</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>erreur d’entrée/sortie</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>aucun périphérique ou adresse</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>périphérique ou ressource occupé</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>aucun périphérique de ce type</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>n’est pas un dossier</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>est un dossier</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>argument invalide</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>fichier trop volumineux</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>plus de place sur le périphérique</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>système de fichiers en lecture seule</translation>
    </message>
    <message>
        <source>Inappropriate ioctl for device</source>
        <translation>ioctl inapproprié pour ce périphérique</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>quota de disque dépassé</translation>
    </message>
    <message>
        <source>it has reached its limit of %1 bytes (--trace-limit); the rest of the run is not recorded</source>
        <translation>elle a atteint sa limite de %1 octets (--trace-limit) ; la suite n’est pas enregistrée</translation>
    </message>
    <message>
        <source>it cannot be written: %1</source>
        <translation>elle ne peut pas être écrite : %1</translation>
    </message>
    <message>
        <source>The trace %1 stops here: %2.</source>
        <translation>La trace %1 s’arrête ici : %2.</translation>
    </message>
    <message>
        <source>Cannot write to &apos;%1&apos;: %2; the readings go on without it.</source>
        <translation>Impossible d’écrire dans « %1 » : %2 ; les mesures continuent sans ce fichier.</translation>
    </message>
    <message>
        <source>Cannot sync &apos;%1&apos;: %2; the readings go on without it.</source>
        <translation>Impossible de synchroniser « %1 » : %2 ; les mesures continuent sans ce fichier.</translation>
    </message>
    <message>
        <source>bad user name or password</source>
        <translation>nom d’utilisateur ou mot de passe incorrect</translation>
    </message>
    <message>
        <source>not authorised</source>
        <translation>non autorisé</translation>
    </message>
    <message>
        <source>the broker refused an anonymous login: %1; nothing is published to %2</source>
        <translation>le serveur MQTT a refusé une connexion anonyme : %1 ; rien n’est publié sur %2</translation>
    </message>
    <message>
        <source>the broker refused the login of %1: %2; nothing is published to %3</source>
        <translation>le serveur MQTT a refusé la connexion de %1 : %2 ; rien n’est publié sur %3</translation>
    </message>
    <message>
        <source>choose another port in the Fichier menu</source>
        <translation>choisissez un autre port dans le menu Fichier</translation>
    </message>
    <message>
        <source>&apos;%1&apos; does not keep up with the readings (%2 waiting); the readings go on without it.</source>
        <translation>« %1 » ne suit pas les mesures (%2 en attente) ; les mesures continuent sans ce fichier.</translation>
    </message>
    <message>
        <source>%1 readings could not be written to &apos;%2&apos;.</source>
        <translation>%1 mesures n’ont pas pu être écrites dans « %2 ».</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is written again; %2 readings could not be written to it.</source>
        <translation>« %1 » est de nouveau écrit ; %2 mesures n’ont pas pu y être écrites.</translation>
    </message>
    <message>
        <source>Load the parport_pc and ppdev modules if the port exists (sudo modprobe parport_pc ppdev), see the ports found with --list-ports</source>
        <translation>Chargez les modules parport_pc et ppdev si le port existe (sudo modprobe parport_pc ppdev), voyez les ports trouvés avec --list-ports</translation>
    </message>
    <message>
        <source>From the applications menu, the action &quot;Capteur simulé&quot; of this program&apos;s entry starts it with the simulated sensor.</source>
        <translation>Depuis le menu des applications, l&apos;action « Capteur simulé » de l&apos;entrée de ce programme le démarre avec le capteur simulé.</translation>
    </message>
</context>
</TS>
